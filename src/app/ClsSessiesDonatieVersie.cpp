/*
 * Keeps the session count, the donation highlight and the version marker of the menu bar up to
 * date. A repeating timer refreshes the count and caption suffix, and a single-shot timer ends the
 * highlight that DonatieherinneringBepalen starts. Both work through shared values in Nskestrum,
 * which the drawing methods read on the next repaint. The installed style recognises the two items
 * and calls back into this object to paint them, so it must not outlive it.
 */
#include "app/ClsSessiesDonatieVersie.h"

#include "database/ClsDatabase.h"
#include "platform/NsShell.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QUrl>

using namespace Qt::StringLiterals;

QString ClsSessiesDonatieVersie::Donatieadres = u"https://forum.kestrum.nl/doneer.html"_s;
QString ClsSessiesDonatieVersie::Testdonatieadres = u"https://test.kestrum.nl/doneer.html"_s;

namespace {

// Draws the two owner-drawn items of the menu bar; every other item as the style does.
class Menubalkstijl : public QProxyStyle {
public:
    Menubalkstijl(const ClsSessiesDonatieVersie& eenheid, QAction& doneer, QAction& versie)
        : m_eenheid(eenheid), m_doneer(doneer), m_versie(versie)
    {
    }

    void drawControl(ControlElement element, const QStyleOption* optie, QPainter* tekenaar,
                     const QWidget* widget) const override
    {
        if (element == CE_MenuBarItem) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(optie)) {
                QRect rechthoek = item->rect;
                // The style option carries no QAction, so an item is recognised by its text. The
                // marker's text is empty in an ordinary build; the visibility test keeps that
                // empty text from matching another item.
                if (m_versie.isVisible() && item->text == m_versie.text()) {
                    m_eenheid.MenuVersieaanduidingDrawItem(*tekenaar, rechthoek);
                    return;
                }
                // Once TekentDonatie is false the item falls through to the base style and looks
                // like any other menu.
                if (m_eenheid.TekentDonatie() && item->text == m_doneer.text()) {
                    m_eenheid.MenuDoneerDrawItem(*tekenaar, rechthoek);
                    return;
                }
            }
        }
        QProxyStyle::drawControl(element, optie, tekenaar, widget);
    }

    // The two items are written in bold: their room is measured in bold too.
    QSize sizeFromContents(ContentsType soort, const QStyleOption* optie, const QSize& grootte,
                           const QWidget* widget) const override
    {
        QSize maat = QProxyStyle::sizeFromContents(soort, optie, grootte, widget);
        if (soort == CT_MenuBarItem) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(optie);
                item != nullptr && (item->text == m_versie.text() || item->text == m_doneer.text())) {
                QFont vet = item->font;
                vet.setBold(true);
                // Only the difference is added, because the base size already holds the normal
                // text. With 60 pixels normal and 66 bold the item becomes 8 wider.
                maat.rwidth() += QFontMetrics(vet).horizontalAdvance(item->text)
                    - QFontMetrics(item->font).horizontalAdvance(item->text) + 2;
            }
        }
        return maat;
    }

private:
    const ClsSessiesDonatieVersie& m_eenheid;
    QAction& m_doneer;
    QAction& m_versie;
};

// An empty date gives an invalid QDate, and so does one without a valid day or month. The reminder
// then treats it as no earlier date.
QDate alsQDate(const ClsDatum& datum)
{
    return datum.isLeeg() ? QDate() : QDate(datum.jaar(), datum.maand(), datum.dag());
}

ClsDatum alsDatum(const QDate& datum)
{
    ClsDatum d;
    d.ZetDagMaandJaar(datum.day(), datum.month(), datum.year());
    return d;
}

} // namespace

ClsSessiesDonatieVersie::ClsSessiesDonatieVersie(QMenuBar& hoofdmenu, QAction& menuDoneer,
                                                 QAction& menuVersieaanduiding, std::function<void()> titelsZetten,
                                                 std::function<int()> sessies, QObject* eigenaar)
    : QObject(eigenaar), m_hoofdmenu(&hoofdmenu), m_doneer(menuDoneer), m_versie(menuVersieaanduiding),
      m_titelsZetten(std::move(titelsZetten)), m_sessies(std::move(sessies))
{
    m_doneer.setText(DonatieTekst());
    m_versie.setText(Versietekst());
    m_versie.setVisible(!Versietekst().isEmpty());
    connect(&m_doneer, &QAction::triggered, this, &ClsSessiesDonatieVersie::MitDoneerAanKestrumClick);
    // Without a base style given, the proxy wraps the application's style. The menu bar does not
    // take ownership in setStyle, hence the parent set here.
    auto* stijl = new Menubalkstijl(*this, m_doneer, m_versie);
    stijl->setParent(&hoofdmenu);
    hoofdmenu.setStyle(stijl);
    m_stijl = stijl;
    m_sessietimer.setInterval(SessieInterval);
    connect(&m_sessietimer, &QTimer::timeout, this, &ClsSessiesDonatieVersie::TimerControleerAantalKestrumsessiesTimer);
    // The first count follows one interval later; construction itself does not count.
    m_sessietimer.start();
    m_doneertimer.setInterval(DonatieDuur);
    m_doneertimer.setSingleShot(true);
    connect(&m_doneertimer, &QTimer::timeout, this, &ClsSessiesDonatieVersie::TimerDoneerknopTimer);
}

ClsSessiesDonatieVersie::~ClsSessiesDonatieVersie()
{
    // The style draws through this object; the menu bar goes back to the application's.
    if (m_hoofdmenu && m_hoofdmenu->style() == m_stijl)
        m_hoofdmenu->setStyle(nullptr);
    // When the menu bar was destroyed first it took the style with it; the guarded pointer is then
    // null and the delete does nothing.
    delete m_stijl;
}

QString ClsSessiesDonatieVersie::Titelachtervoegsel(int aantalSessies, const QString& stamboomnaam,
                                                     const QString& stamboommap)
{
    // Two sessions with tree "Jansen" in "/data" give " - Jansen (/data)"; one session gives an
    // empty suffix.
    if (aantalSessies <= 1 || stamboomnaam.isEmpty())
        return {};
    return u" - "_s + stamboomnaam + u" ("_s + stamboommap + u')';
}

void ClsSessiesDonatieVersie::TimerControleerAantalKestrumsessiesTimer()
{
    // Without a counter the count is 0, which also leaves the suffix empty. Both shared values are
    // set before the captions are renewed.
    Nskestrum::SessionCount = m_sessies ? m_sessies() : 0;
    const ClsDatabase* db = Nskestrum::OpenDatabase;
    Nskestrum::CaptionSuffix = db == nullptr ? QString()
                                             : Titelachtervoegsel(Nskestrum::SessionCount, db->naam, db->stamboomMap);
    if (m_titelsZetten)
        m_titelsZetten();
}

void ClsSessiesDonatieVersie::DonatieherinneringBepalen(const QDate& vandaag)
{
    const QDate vorige = alsQDate(Nsprogrammasettings::System.Dk);
    // With no usable earlier date, today only starts the counting and nothing is highlighted.
    if (!vorige.isValid()) {
        Nsprogrammasettings::System.Dk = alsDatum(vandaag);
        // More than seven full days must have passed: after a reminder on the 1st, the 8th is
        // still too early and the 9th highlights again. Storing today's date at once keeps a
        // restart on the same day from highlighting anew.
        Nskestrum::DonateHighlight = false;
    } else if (vorige.daysTo(vandaag) > DagenTussenHerinneringen) {
        Nsprogrammasettings::System.Dk = alsDatum(vandaag);
        Nskestrum::DonateHighlight = true;
        m_doneertimer.start();
    } else {
        // Nothing sets this flag back to true, so the own drawing stays off for the rest of this
        // object's life.
        m_donatieTekenen = false;
        Nskestrum::DonateHighlight = false;
    }
    if (m_hoofdmenu)
        m_hoofdmenu->update();
}

void ClsSessiesDonatieVersie::TimerDoneerknopTimer()
{
    // The timer is single-shot and has ended when it fires; the stop matters when this method is
    // called directly.
    m_doneertimer.stop();
    m_donatieTekenen = false;
    Nskestrum::DonateHighlight = false;
    if (m_hoofdmenu)
        m_hoofdmenu->update();
}

void ClsSessiesDonatieVersie::MitDoneerAanKestrumClick()
{
    NsShell::open(QUrl(NsShell::isShiftIngedrukt() ? Testdonatieadres : Donatieadres));
}

// The result is added to the y coordinate, so a positive value moves the text down. Size 11 gives
// 3, size 13 gives -1, and from size 15 on it stays -3.
int ClsSessiesDonatieVersie::Tekstverschuiving(int fontSize)
{
    if (fontSize < 12)
        return 3;
    switch (fontSize) {
    case 12: return 1;
    case 13: return -1;
    case 14: return -2;
    default: return -3;
    }
}

QString ClsSessiesDonatieVersie::DonatieTekst() const
{
    return u"\u20AC "_s + Vertaal(u"Doneer!"_s);
}

QString ClsSessiesDonatieVersie::Versietekst()
{
    // When both build flags are set the test version text wins.
    if (!Nskestrum::BetaBuild && !Nskestrum::RcBuild)
        return {};
    return Nskestrum::BetaBuild ? Vertaal(u"Testversie"_s) : Vertaal(u"RC-versie"_s);
}

void ClsSessiesDonatieVersie::MenuDoneerDrawItem(QPainter& tekenaar, QRect& rechthoek) const
{
    const int grootte = Nsinstellingen::PreferencesMain.FontSize;
    // The caller's rectangle itself is changed, so the fill and the text below both use the extra
    // pixel.
    if (grootte == 15)
        rechthoek.setBottom(rechthoek.bottom() + 1);
    tekenaar.save();
    tekenaar.fillRect(rechthoek, Nskestrum::DonateHighlight ? QColor(0xC0, 0xDC, 0xC0)
                                                            : (m_hoofdmenu ? m_hoofdmenu->palette() : QPalette()).color(QPalette::Button));
    QFont letter = m_hoofdmenu ? m_hoofdmenu->font() : QFont();
    // Bold goes with the highlight; the width was measured in bold, so switching does not need a
    // new layout.
    letter.setBold(Nskestrum::DonateHighlight);
    tekenaar.setFont(letter);
    tekenaar.setPen(Qt::black);
    tekenaar.drawText(rechthoek.translated(1, Tekstverschuiving(grootte)), Qt::AlignLeft | Qt::AlignVCenter,
                      DonatieTekst());
    tekenaar.restore();
}

void ClsSessiesDonatieVersie::MenuVersieaanduidingDrawItem(QPainter& tekenaar, QRect& rechthoek) const
{
    if (!Nskestrum::BetaBuild && !Nskestrum::RcBuild)
        return;
    const int grootte = Nsinstellingen::PreferencesMain.FontSize;
    if (grootte == 15)
        rechthoek.setBottom(rechthoek.bottom() + 1);
    tekenaar.save();
    tekenaar.fillRect(rechthoek, Qt::white);
    // Green needs a build that is not a release candidate and the production simulation switched
    // off. With both build flags set, the text is that of a test version but the colour is red.
    const bool groen = !Nsinstellingen::PreferencesTest.SimulatieProduction && !Nskestrum::RcBuild;
    tekenaar.setPen(groen ? QColor(0, 0xFF, 0) : QColor(0xFF, 0, 0));
    QFont letter = m_hoofdmenu ? m_hoofdmenu->font() : QFont();
    letter.setBold(true);
    tekenaar.setFont(letter);
    tekenaar.drawText(rechthoek.translated(1, Tekstverschuiving(grootte)), Qt::AlignLeft | Qt::AlignVCenter,
                      Versietekst());
    tekenaar.restore();
}
