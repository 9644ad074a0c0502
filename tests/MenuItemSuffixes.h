// The editing items whose enabled state the menu refresh sets, by the part of
// their names behind "MM" or "PM", in the order the rules are applied. Written
// out here, apart from the program's own table, so the tests check that table.
#pragma once

inline const char* const Suffixes[] = {
    "_Undo",
    "_Copy",
    "_Copy_Excel",
    "_Copy_Excel2",
    "_Paste",
    "_Paste_Excel",
    "_Cut",
    "_Delete",
    "_Delete_EmptyLine",
    "_Date",
    "_DateTime",
    "_Spase_Indent",
    "_Spase_Indent_Gyaku",
    "_HtmlLink",
    "_Html_InsertTitle",
    "_Google",
    "_TrimRight",
    "_Trim",
    "_SpaceChange",
    "_InsertStr_Left",
    "_InsertStr_Right",
};
