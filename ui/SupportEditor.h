// The main window's editor as the memo presenter uses it: TMemoEditor over the
// editor support. Ownership: the support is the window's and outlives this.
#pragma once

#include "EditSupport.h"
#include "MemoPresenter.h"

// Hands each call on to the one TEditSupport and keeps no text or state of its own. The two calls
// that replace the text do more: they put the change between BeginUpdate and EndUpdate.
class TSupportEditor final : public TMemoEditor
{
public:
    explicit TSupportEditor(TEditSupport& support)
        : Support(support)
    {
    }

    std::string GetText() const override { return Support.GetText(); }
    void ShowText(const std::string& text) override
    {
        Support.BeginUpdate();
        Support.SetText(text);
        Support.EndUpdate();
    }
    void ShowMemoText(const std::string& text, bool secret, bool sameMemo) override
    {
        Support.BeginUpdate();
        // Must come before SetText: ShowsSecret is asked while the old text is still in place, and
        // its answer is fixed before PrepareSecret starts. For another memo sameMemo is false, so
        // ShowsSecret is not asked and PrepareSecret gets false.
        Support.PrepareSecret(secret, sameMemo && Support.ShowsSecret());
        Support.SetText(text);
        Support.EndUpdate();
    }
    void SetSecret(bool on) override { Support.SetSecret(on); }
    void Clear() override { Support.Clear(); }
    int LineCount() const override { return Support.LineCount(); }
    std::string GetLine(int index) const override { return Support.GetLine(index); }
    void DeleteLine(int index) override { Support.DeleteLine(index); }
    int GetTopPos() const override { return Support.GetTopPos(); }
    void SetTopPos(int position) override { Support.SetTopPos(position); }
    void SetWritable(bool on) override { Support.SetWritable(on); }
    void Focus() override { Support.Focus(); }
    std::string CaretPosText() const override { return Support.CaretPosText(); }
    std::string SizeText() const override { return Support.SizeText(); }

private:
    // Bound once in the constructor, so this object cannot be assigned to another.
    TEditSupport& Support;
};
