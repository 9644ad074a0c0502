/*
 * Maps the settings file to the fields of TMainSettings by walking one table. VisitRow turns a row
 * into a reference to its field and a default of the same type; the constructor, Read and
 * WriteValues hand it lambdas that set, fetch or store the value. A new setting of a known type
 * therefore needs a field and a row, but no new branch.
 */
#include "MainSettings.h"

#include "CheckedFileWrite.h"
#include "EarlierVersions.h"
#include "IniStore.h"
#include "SettingsMerge.h"

#include <type_traits>
#include <utility>

namespace {

// "ＭＳ ゴシック": full-width letters, a half-width space.
constexpr std::string_view DefaultFont = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";

using S = TMainSettings;

// A default must have its field's own type (int, bool or text): another one compiles, but std::get
// in VisitRow then throws std::bad_variant_access as soon as a TMainSettings is constructed. The
// trailing false marks a newer key; left out, Described is true.
const TSettingRow Rows[] = {
    {"Form", "Left", &S::Left, 200},
    {"Form", "Top", &S::Top, 200},
    {"Form", "Hight", &S::Hight, 445},
    {"Form", "Width", &S::Width, 640},
    {"Form", "Title", &S::Title, ""},
    {"Edit", "TabIndex", &S::TabIndex, 0},
    {"Edit", "TopTrim", &S::TopTrim, true},
    {"Edit", "TitleAlign_Left", &S::TitleAlignLeft, true},
    {"Font", "Size", &S::FontSize, 9},
    {"Font", "Name", &S::FontName, DefaultFont},
    {"Option", "WebBrowser", &S::WebBrowser, ""},
    {"Option", "SecretClearSeconds", &S::SecretClearSeconds, 20, false},
    {"Option", "BackupSizeMB", &S::BackupSizeMB, EarlierVersions::DefaultSizeBudgetMB, false},
    {"Option", "TrayIcon", &S::TrayIcon, false, false},
    {"Option", "GlobalKey", &S::GlobalKey, "", false},
    {"Option", "SealKeyring", &S::SealKeyring, true, false},
    {"Option", "SealAskAtStart", &S::SealAskAtStart, false, false},
    {"Option", "Language", &S::Language, "", false},
};

// Calls use(field, default) with the row's field in s and its default, both of the same type.
template<class Settings, class Use> void VisitRow(const TSettingRow& row, Settings& s, Use&& use)
{
    // The generic lambda is instantiated once for each of the three pointer types in TField, so
    // inside it the field has its exact type.
    std::visit(
        [&](auto member) {
            // From WriteValues the settings are const, and so is this reference; remove_cvref_t
            // strips both before the types are compared.
            auto& field = s.*member;
            using TFieldType = std::remove_cvref_t<decltype(field)>;
            if constexpr (std::is_same_v<TFieldType, std::string>)
                use(field, std::string(std::get<std::string_view>(row.Default)));
            else
                use(field, std::get<TFieldType>(row.Default));
        },
        row.Field);
}

} // namespace

std::span<const TSettingRow> SettingRows()
{
    return Rows;
}

TMainSettings::TMainSettings()
{
    // The int and bool fields have no initializers of their own: one without a row would stay
    // indeterminate.
    for (const TSettingRow& row : Rows)
        VisitRow(row, *this, [](auto& field, auto def) { field = std::move(def); });
}

std::string TMainSettings::DefaultFontName()
{
    return std::string(DefaultFont);
}

TMainSettings TMainSettings::Read(const std::string& path)
{
    // Values, print and bytes come from this one store, so what is remembered is what the values
    // were read from, not a second reading of the path.
    const TIniStore ini(path);
    // Written back at the end of the run only over the bytes read here.
    DataFileGuard::RememberRead(path, ini.OpenedPrint(), ini.OpenedBytes());
    TMainSettings s;
    for (const TSettingRow& row : Rows) {
        VisitRow(row, s, [&](auto& field, const auto& def) {
            using T = std::remove_cvref_t<decltype(field)>;
            if constexpr (std::is_same_v<T, int>)
                field = ini.ReadInteger(row.Section, row.Key, def);
            else if constexpr (std::is_same_v<T, bool>)
                field = ini.ReadFlag(row.Section, row.Key, def);
            else
                field = ini.ReadText(row.Section, row.Key, def);
        });
    }
    return s;
}

void TMainSettings::Write(const std::string& path) const
{
    // Merged key by key with a version that another machine wrote since the read.
    WriteSettingsFile(path, [this](TIniStore& ini) { WriteValues(ini); });
}

void TMainSettings::WriteValues(TIniStore& ini) const
{
    for (const TSettingRow& row : Rows) {
        // For example, TrayIcon at false is left out of a file without the key; once true has been
        // written, switching it off writes false over it.
        VisitRow(row, *this, [&](const auto& field, const auto& def) {
            // A key the file held is written back even at its default, or the old value would stay.
            if (!row.Described && field == def && ini.ReadTextView(row.Section, row.Key, {}).empty())
                return;
            using T = std::remove_cvref_t<decltype(field)>;
            if constexpr (std::is_same_v<T, int>)
                ini.WriteInteger(row.Section, row.Key, field);
            else if constexpr (std::is_same_v<T, bool>)
                ini.WriteFlag(row.Section, row.Key, field);
            else
                ini.WriteText(row.Section, row.Key, field);
        });
    }
}
