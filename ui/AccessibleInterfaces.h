// How screen readers see Rivuka's own controls, through the toolkit's
// accessibility (AT-SPI on Linux): the tool texts as buttons and toggles that can
// be pressed, the memo buttons as the choice of one memo among 17 named by page,
// slot and caption, the other speed buttons as buttons and toggles, the status
// panels by what they show, the message line as a notification, the memo editors
// as texts that never read out a secret memo's mask (MemoEditAccessible.h). The
// words are AccessibleNames'.
#pragma once

class QString;
class QTabBar;

// Installs the interfaces; once per process, before the first window is made.
void InstallAccessibleInterfaces();

// Names page's tab of the main window's tab strip after its title.
void NamePageTab(QTabBar* tabs, int page, const QString& title);
