#pragma once
// The program's one modal message window: yes/no questions (with Cancel, or with a check
// box that remembers the answer) and information and error messages. The main window
// makes the one instance at start-up (DlgVraag); the message and question functions
// (util/ClsGebruikersdiensten.h) reach it through the window user services, which set its
// settings before each showing and read the result.
//
// exec() gives 6 for Ja, 7 for Nee and OK, and 2 for Annuleer, for closing the window and
// for the automatic close. The window keeps its place in section "QuestionDialog" of the
// layout file; the first showing of a run is centred on the main window. The window takes
// the size its text needs, up to two thirds of the screen (a longer text scrolls), and the
// buttons stand at its right edge in the order Ja, Nee, Annuleer.

#include "ui/base/ClsVensterbasis.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <cstdint>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

using MeldingSoort = Meldingsoort;

// The remember mode of a question; 6 and 7 equal the results of Ja and Nee.
enum class AntwoordOnthouden : int32_t { Geen = -1, Onthoud = 0, AltijdJa = 6, AltijdNee = 7 };

class TDlgVraag : public ClsVensterDialoog {
    Q_OBJECT
public:
    explicit TDlgVraag(QObject* eigenaar = nullptr);
    ~TDlgVraag() override;

    // The controls, named as the forms name them.
    QPushButton* butYes;
    QPushButton* butNo;
    QFrame* Bevel1;
    QCheckBox* chkRememberAnswer;
    QPlainTextEdit* memContent;
    QLabel* imgQuestion;
    QLabel* imgInfo;
    QLabel* imgError;
    QPushButton* butAnnuleer;

    // From the start of a showing until the window hides or closes.
    bool busy = false;
    // The settings of a showing; the caller sets them, with the caption and the text.
    AntwoordOnthouden rememberMode = AntwoordOnthouden::Geen;
    uint32_t autoCloseMs = 0;        // 0: never; back to 0 after every showing
    bool showCancel = false;
    MeldingSoort kind = MeldingSoort::Vraag;
    bool defaultNo = false;

    // The system's millisecond count when the showing began.
    uint64_t shownAt = 0;

    // The text, and the window's height to fit it.
    void zetTekst(const QString& tekst);
    QString tekst() const;
    bool isOnthoudenAangevinkt() const;

    // The layout file that keeps the place; empty: the program's layout file.
    void zetLayoutpad(const QString& pad) { m_layoutpad = pad; }
    QString layoutpad() const;

    static constexpr char16_t Sectie[] = u"QuestionDialog";
    static constexpr int32_t Standaardplaats = 30;

    void done(int resultaat) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;
    bool event(QEvent* gebeurtenis) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    // The text box takes the width and height of its text, up to two thirds of the screen.
    void pasTekstAan();
    // The text's height in the box at that width of its lines.
    int tekstHoogte(int breedte) const;
    void bouwOntwerp();
    void FormShow();
    void FormHide();
    void FormClose();
    void FormActivate();
    void chkRememberAnswerClick();
    void memContentClick();
    void ApplicationIdle();

    QTimer m_sluiten;
    QElapsedTimer m_klok;
    QString m_layoutpad;
    bool m_eersteShowing = true;
};

// The one instance, made by the main window; null before.
inline TDlgVraag*& DlgVraag = Nskestrum::QuestionDialog;
