// Dialogs for tests: every question and message is recorded, and the answers are
// the ones the test queued (none left: Cancel for an input, the rescue for a failed
// save). A test that needs more than a recorded answer sets one of the On… calls.
#pragma once

#include "Dialogs.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class TRecordingDialogs : public TDialogs
{
public:
    void ShowError(QWidget*, const QString& message) override
    {
        Errors.push_back(message);
        if (OnError)
            OnError(message);
    }
    void ShowNotice(QWidget*, const QString& text) override { Notices.push_back(text); }
    std::optional<QString> Input(QWidget*, const QString& caption, const QString& prompt, const QString& start) override
    {
        Inputs.push_back({caption, prompt, start});
        std::optional<QString> answer;
        if (!InputAnswers.empty()) {
            answer = InputAnswers.front();
            InputAnswers.pop_front();
        }
        return answer;
    }
    bool Confirm(QWidget*, const QString& text, QPoint topLeft) override
    {
        Confirms.push_back({text, topLeft});
        return ConfirmAnswer;
    }
    TSaveFailureChoice AskAfterFailedSave(QWidget*, const QString& message) override
    {
        SaveQuestions.push_back(message);
        if (OnSaveFailure)
            return OnSaveFailure(message);
        TSaveFailureChoice answer = TSaveFailureChoice::RescueAndEnd;
        if (!SaveAnswers.empty()) {
            answer = SaveAnswers.front();
            SaveAnswers.pop_front();
        }
        return answer;
    }
    TSaveFailureChoice AskAfterFailedRescue(QWidget*, const QString& message) override
    {
        RescueQuestions.push_back(message);
        TSaveFailureChoice answer = TSaveFailureChoice::KeepOpen;
        if (!RescueAnswers.empty()) {
            answer = RescueAnswers.front();
            RescueAnswers.pop_front();
        }
        return answer;
    }
    std::optional<int> ChooseVersion(QWidget*, const QStringList& items) override
    {
        Offered = items;
        return Choice;
    }
    std::optional<QString> AskPassphrase(QWidget*, const QString&, const QString& prompt) override
    {
        PassphrasePrompts.push_back(prompt);
        std::optional<QString> answer;
        if (!PassphraseAnswers.empty()) {
            answer = PassphraseAnswers.front();
            PassphraseAnswers.pop_front();
        }
        return answer;
    }

    struct TInput
    {
        QString Caption, Prompt, Start;
    };
    struct TConfirm
    {
        QString Text;
        QPoint TopLeft;
    };

    std::vector<QString> Errors;
    std::function<void(const QString&)> OnError; // after the error is recorded
    std::vector<QString> Notices;
    std::vector<TInput> Inputs;
    std::deque<std::optional<QString>> InputAnswers; // nothing: Cancel
    std::vector<TConfirm> Confirms;
    bool ConfirmAnswer = true;
    std::vector<QString> SaveQuestions; // asked after a failed save at a close
    std::deque<TSaveFailureChoice> SaveAnswers; // none left: the rescue and the end
    std::function<TSaveFailureChoice(const QString&)> OnSaveFailure; // in place of SaveAnswers
    std::vector<QString> RescueQuestions; // asked when the chosen rescue found no place
    std::deque<TSaveFailureChoice> RescueAnswers; // none left: keep the program open
    QStringList Offered; // the earlier versions last offered
    std::optional<int> Choice = 0; // the one chosen
    std::vector<QString> PassphrasePrompts;
    std::deque<std::optional<QString>> PassphraseAnswers; // none left or nothing: Cancel
};
