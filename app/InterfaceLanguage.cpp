#include "InterfaceLanguage.h"

#include <QLocale>

namespace {

// Adding a language: its catalogue translations/rivuka_<code>.ts and its code here.
constexpr std::string_view Languages[] = {SourceLanguage, "en"};

} // namespace

std::span<const std::string_view> InterfaceLanguages()
{
    return Languages;
}

bool IsInterfaceLanguage(std::string_view language)
{
    for (std::string_view known : Languages) {
        if (known == language)
            return true;
    }
    return false;
}

TLanguageChoice ChooseLanguage(
    std::string_view option, std::string_view setting, bool settingsFileExists, std::string_view localeLanguage)
{
    TLanguageChoice choice;
    if (IsInterfaceLanguage(option)) {
        choice.Language = option;
        choice.Setting = option;
        return choice;
    }
    if (!setting.empty()) {
        // A row written by hand with a language that has no catalogue: the texts as written.
        if (IsInterfaceLanguage(setting))
            choice.Language = setting;
        choice.Setting = setting;
        return choice;
    }
    if (!settingsFileExists && IsInterfaceLanguage(localeLanguage))
        choice.Language = localeLanguage;
    // A locale of another language hears once how to switch; the row keeps the
    // choice from then on. A Japanese or C locale writes nothing new.
    if (!localeLanguage.empty() && localeLanguage != SourceLanguage) {
        choice.SayHowToSwitch = true;
        choice.Setting = choice.Language;
    }
    return choice;
}

std::string LocaleLanguage()
{
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        return {};
    return LanguageOf(locale.uiLanguages());
}

std::string LanguageOf(const QStringList& uiLanguages)
{
    std::string first;
    for (const QString& name : uiLanguages) {
        const std::string code = name.section(QLatin1Char('-'), 0, 0).toLower().toStdString();
        if (code.empty() || code == "c")
            continue;
        if (IsInterfaceLanguage(code))
            return code;
        if (first.empty())
            first = code;
    }
    return first;
}
