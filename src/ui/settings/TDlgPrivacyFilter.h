#pragma once
// The privacy-filter question, asked before a report, list, kinship overview, GEDCOM
// export or split-off tree is made while the privacy filter is on: must the job take the
// filter into account? The answer becomes the calling thread's privacy mode
// (PrivacyModusPerThread). The question shows the filter's three conditions, opens the
// settings on their page and offers the profile menu when there are several profiles.
//
// One instance lives as long as the program (made at start-up, reached through
// Instantie()); it is shown only inside Ask. Main thread only.

#include "ui/base/ClsVensterbasis.h"

#include <QPointer>
#include <QString>
#include <cstdint>

class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

class TDlgPrivacyFilter : public ClsVensterDialoog {
    Q_OBJECT
public:
    explicit TDlgPrivacyFilter(QObject* eigenaar);
    ~TDlgPrivacyFilter() override;

    // The one instance; null while none exists.
    static TDlgPrivacyFilter* Instantie();

    // vraag: the untranslated question; modus: the mode of a job made without the filter
    // (PrivacyModusPerThread::GeenControleLijst for reports and lists, GeenControle for
    // exports and split-off trees). With the filter off the calling thread gets that mode
    // at once. Otherwise the question is shown: "Ja" gives Controle, "Nee" the given mode;
    // "Annuleer" (or closing the window) leaves the mode alone and gives true, which means
    // the job is not made.
    bool Ask(const QString& vraag, int32_t modus);
    // The three conditions, and the profile image when there is more than one profile.
    void FillLabels();

    // The main window's profile menu, which the profile image pops up.
    void ZetProfielmenu(QMenu* menu);
    // The program folder (profiles) and the layout file; empty: the program's own.
    void ZetBestandsplaatsen(const QString& programmamap, const QString& layoutpad);

    void reject() override;

    QPlainTextEdit* Memo;
    QLabel* Label54;
    QLabel* LblGeboorte;
    QLabel* LblRelatie;
    QLabel* LblOverlijden;
    QPushButton* BtnJa;
    QPushButton* BtnNee;
    QPushButton* BtnAnnuleer;
    QPushButton* ButInstellingen;
    QLabel* imgIniFiles;
    QLabel* Image1;
    QFrame* Bevel1;
    QFrame* Bevel2;

    // Where the question stands on the screen, kept in the layout file's section
    // "PrivacyFilterDialog".
    int32_t ScreenTop = 30;
    int32_t ScreenLeft = 30;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    void bouwOntwerp();
    void FormShow();
    void FormClose();
    void ButInstellingenClick();
    void imgIniFilesClick();
    bool heeftMeerProfielen() const;

    QPointer<QMenu> m_profielmenu;
    QString m_programmamap;
    QString m_layoutpad;
};
