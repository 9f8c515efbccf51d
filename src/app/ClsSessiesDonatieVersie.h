#pragma once
// Three small duties of the main window's menu bar and timers: counting the running
// sessions every five seconds (with more than one, the tool windows' captions name the
// open tree), the donation item that is shown highlighted for a minute at most once a week
// and opens the donation page, and the version marker that names a test or
// release-candidate build.
//
// The window's menu bar items are QActions; the unit draws the two items itself through a
// style it installs on the menu bar.

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <functional>

class ClsSessieregister;
class QAction;
class QMenuBar;
class QPainter;
class QStyle;

class ClsSessiesDonatieVersie : public QObject {
    Q_OBJECT
public:
    // The endpoints of the donation page; a setting of the build, not of the user.
    static QString Donatieadres;
    static QString Testdonatieadres;

    static constexpr int SessieInterval = 5000;
    static constexpr int DonatieDuur = 60000;
    static constexpr int DagenTussenHerinneringen = 7;

    // The menu bar and its two items are not owned. titelsZetten sets every tool window's
    // caption again (TFrmVensters::ZetTitels); sessies counts the running sessions.
    ClsSessiesDonatieVersie(QMenuBar& hoofdmenu, QAction& menuDoneer, QAction& menuVersieaanduiding,
                            std::function<void()> titelsZetten, std::function<int()> sessies,
                            QObject* eigenaar = nullptr);
    ~ClsSessiesDonatieVersie() override;

    // Every five seconds: the session count and the caption suffix.
    void TimerControleerAantalKestrumsessiesTimer();
    // The caption suffix for a count of sessions and the open tree (none: empty).
    static QString Titelachtervoegsel(int aantalSessies, const QString& stamboomnaam, const QString& stamboommap);

    // When the main window is first shown: the date of the last reminder decides whether
    // the donation item is highlighted for a minute now.
    void DonatieherinneringBepalen(const QDate& vandaag = QDate::currentDate());
    void TimerDoneerknopTimer();
    // Opens the donation page; the test site's page while Shift is held.
    void MitDoneerAanKestrumClick();

    // The vertical offset of the owner-drawn texts for a font size.
    static int Tekstverschuiving(int fontSize);
    QString DonatieTekst() const;
    // Empty when the version marker draws nothing.
    static QString Versietekst();
    // Drawing of the two items (the rectangle may grow by one pixel for font size 15).
    void MenuDoneerDrawItem(QPainter& tekenaar, QRect& rechthoek) const;
    void MenuVersieaanduidingDrawItem(QPainter& tekenaar, QRect& rechthoek) const;
    bool TekentDonatie() const { return m_donatieTekenen; }

private:
    QPointer<QMenuBar> m_hoofdmenu;
    QPointer<QStyle> m_stijl;
    QAction& m_doneer;
    QAction& m_versie;
    std::function<void()> m_titelsZetten;
    std::function<int()> m_sessies;
    QTimer m_sessietimer;
    QTimer m_doneertimer;
    bool m_donatieTekenen = true;
};
