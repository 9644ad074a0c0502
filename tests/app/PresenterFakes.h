// A fake editor holding the text and a view that records what it is told, for the
// presenter and the session without a window.
#pragma once

#include "MemoPresenter.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

// Lines are separated by CR LF; an empty last line after a final break does not count.
class TFakeEditor : public TMemoEditor
{
public:
    std::string Text;
    int TopPos = 0;
    bool Writable = false;
    int Focused = 0;

    std::string GetText() const override { return Text; }
    void ShowText(const std::string& text) override { Text = text; }
    void ShowMemoText(const std::string& text, bool secret, bool sameMemo) override
    {
        Text = text;
        Secret = secret;
        SameMemo = sameMemo;
    }
    void SetSecret(bool on) override { Secret = on; }
    bool Secret = false; // the text is shown as a secret memo's
    bool SameMemo = false; // the last show was of the memo shown before
    void Clear() override { Text.clear(); }
    int LineCount() const override { return static_cast<int>(Lines().size()); }
    std::string GetLine(int index) const override { return Lines().at(static_cast<std::size_t>(index)); }
    // The presenter only ever deletes the first line.
    void DeleteLine(int index) override
    {
        ASSERT_EQ(index, 0);
        const std::size_t end = Text.find("\r\n");
        Text.erase(0, end == std::string::npos ? Text.size() : end + 2);
    }
    int GetTopPos() const override { return TopPos; }
    void SetTopPos(int position) override { TopPos = position; }
    void SetWritable(bool on) override { Writable = on; }
    void Focus() override { ++Focused; }
    std::string CaretPosText() const override { return "caret"; }
    std::string SizeText() const override { return std::to_string(Text.size()); }

private:
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        std::size_t from = 0;
        while (from < Text.size()) {
            const std::size_t end = Text.find("\r\n", from);
            if (end == std::string::npos) {
                lines.push_back(Text.substr(from));
                break;
            }
            lines.push_back(Text.substr(from, end - from));
            from = end + 2;
        }
        return lines;
    }
};

class TRecordingView : public TMemoView
{
public:
    std::map<int, std::string> Titles, Captions, Status;
    int Page = -1;
    int Selected = -1;
    bool Write = false;
    bool Reorder = true;

    void ShowTabTitle(int page, const std::string& title) override { Titles[page] = title; }
    void ShowPage(int page) override { Page = page; }
    void ShowCaption(int slot, const std::string& caption) override { Captions[slot] = caption; }
    void ShowSecret(int slot, bool on) override { Locks[slot] = on; }
    std::map<int, bool> Locks;
    void ShowSelectedSlot(int slot) override { Selected = slot; }
    void ShowWriteMode(bool on) override { Write = on; }
    void ShowReorderMode(bool on) override { Reorder = on; }
    void ShowStatus(int panel, const std::string& text) override { Status[panel] = text; }
};
