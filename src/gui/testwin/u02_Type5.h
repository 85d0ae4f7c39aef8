#pragma once
// The sentence fill-in test: an example sentence with its word blanked out is played, the
// learner types the word as the sentence has it. Every hand-in opens a result window of its own.
#include <vector>

#include "gui/testwin/u02_TypedTest.h"

class TSentenceItem;

class Tfrm03_ResultEnglish;

class Tfrm02_Type5 : public Tfrm02_TypedTest {
    Q_OBJECT
public:
    explicit Tfrm02_Type5(QWidget* owner = nullptr);
    ~Tfrm02_Type5() override;

    TAALabel* lblEnglishSentence;

    // One per hand-in, owned by this window and freed with it.
    const std::vector<Tfrm03_ResultEnglish*>& ResultWindows() const { return FResultWindows; }

protected:
    void LoadSkin() override;
    void FillQuestion(TQuestionItem2& item) override;
    void PlayQuestionSound(const TQuestionItem2& item) override;
    void ShowResultWindow() override;
    QString HelpPage() const override;

private:
    TSentenceItem& SentenceOf(const TQuestionItem2& item) const;

    std::vector<Tfrm03_ResultEnglish*> FResultWindows;
};
