// What the loading of the pages changed in their bytes, as the user is told it.
#pragma once

#include <QString>

class TTabMemo;

// A line for each page whose file held NUL bytes (read as spaces, so that no memo
// behind one is lost); empty when no page held one.
QString NulRepairNotice(const TTabMemo& pages);
