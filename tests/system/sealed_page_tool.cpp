// The sealed memo of sealed_memo_after_sigkill.sh, made and read as a run of Rivuka
// with its key open makes and reads it; the passphrase comes on standard input.
//
//   sealed_page_tool FOLDER seal TEXT    the folder's first key; memo 1 of page 1 becomes
//                                        "bank" and TEXT, sealed
//   sealed_page_tool FOLDER holds TEXT   memo 1 of page 1 opens and holds TEXT
//
// Exits 1 with what failed; nothing of a memo is printed.
#include "ButtonsMemo.h"
#include "MemoSeals.h"

#include <QCoreApplication>

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::cerr << "usage: sealed_page_tool FOLDER seal|holds TEXT\n";
        return 2;
    }
    const std::string folder = argv[1];
    const std::string step = argv[2];
    const std::string text = argv[3];
    std::string passphrase;
    std::getline(std::cin, passphrase);
    try {
        TSealKeys keys(folder, nullptr);
        const TMemoSeals seals(keys);
        TButtonsMemo page(0, folder);
        if (step == "seal") {
            keys.CreateFirstKey(passphrase);
            page.SetMemo(0, seals.Seal("bank\r\n" + text + "\r\n"));
            page.Save();
            return 0;
        }
        if (step == "holds") {
            if (keys.Unlock(passphrase) != TUnlockStatus::Unlocked) {
                std::cerr << "sealed_page_tool: the passphrase opens no key\n";
                return 1;
            }
            const auto clear = seals.Unseal(page.Memos[0]);
            if (!clear) {
                std::cerr << "sealed_page_tool: memo 1 is not sealed or does not open\n";
                return 1;
            }
            if (clear->find(text) == std::string::npos) {
                std::cerr << "sealed_page_tool: memo 1 does not hold the text\n";
                return 1;
            }
            return 0;
        }
    } catch (const std::exception&) {
        std::cerr << "sealed_page_tool: a file could not be read or written\n";
        return 1;
    }
    std::cerr << "sealed_page_tool: unknown step " << step << "\n";
    return 2;
}
