/*
 * Settles the interface language in two steps: StartLanguage gathers the inputs and leaves the
 * decision to ChooseLanguage, then InstallInterfaceLanguage loads the catalogues for a language.
 * The application object must exist before the catalogues are located or installed.
 */
#include "Translation.h"

#include "BuildInfo.h"
#include "DataFileNames.h"
#include "IniStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <sys/stat.h>

TLanguageChoice StartLanguage(const std::string& dataFolder, const QString& option)
{
    const std::string path = dataFolder + "/" + SettingsFileName;
    struct stat st = {};
    // Passed on separately because an empty setting alone does not tell a missing file from one
    // that could not be read.
    const bool exists = ::stat(path.c_str(), &st) == 0;
    std::string setting;
    try {
        setting = TIniStore(path).ReadText("Option", "Language", {});
    } catch (const std::exception&) {
        // The session says why the file cannot be read; the texts stay as written.
    }
    return ChooseLanguage(option.toStdString(), setting, exists, LocaleLanguage());
}

QString TranslationsFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/" + RIVUKA_TRANSLATIONS_FROM_EXE_DIR);
}

bool InstallInterfaceLanguage(const std::string& language)
{
    if (language == SourceLanguage)
        return true;
    const QString name = QString::fromStdString(language);
    // The application is the parent, as an installed translator has to stay alive while texts are
    // looked up. For "en" this loads rivuka_en.
    auto* own = new QTranslator(QCoreApplication::instance());
    const bool found = own->load(QStringLiteral("rivuka_") + name, TranslationsFolder());
    if (found)
        QCoreApplication::installTranslator(own);
    else
        delete own;
    // Qt's own catalogue is optional: its absence does not change the result, which speaks for the
    // program's catalogue alone.
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(QStringLiteral("qtbase_") + name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return found;
}

QString HowToSwitchLanguage(const std::string& language)
{
    // Said to somebody whose locale is not Japanese: never in Japanese.
    if (language == SourceLanguage)
        return QStringLiteral(" For the English interface, start rivuka --lang en");
    // Looked up in the installed catalogues, so it depends on InstallInterfaceLanguage having run;
    // without an entry translate returns the Japanese text itself.
    return QCoreApplication::translate("Translation", " 日本語の画面にするには rivuka --lang ja で起動して下さい");
}
