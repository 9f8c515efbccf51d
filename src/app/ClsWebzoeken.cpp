/*
 * Watches text fields through one event filter and turns clicks, mouse moves and keys into opened
 * links, tool tips or outside searches. The koppel methods mark a field with its kind in a dynamic
 * property; eventFilter reads that mark back and sends link kinds to ClickEvent or
 * NotitieMouseMove and the other kinds to zoek. Both link routes find the link with LinkOpPositie,
 * which counts positions from 1. The grid anchor methods stand apart from the filter and share the
 * match box and the flag that holds back grid hints.
 */
#include "app/ClsWebzoeken.h"

#include "app/ClsHoofdvensterToegang.h"
#include "platform/NsShell.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "ui/base/TFrmHint.h"
#include "ui/lists/ClsOnlineMatchbox.h"
#include "util/BestandenOpenen.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

// Holds the Soort as an int; eventFilter leaves an object without this property alone.
constexpr const char* SoortEigenschap = "kestrumLinksoort";

QString tekstVan(QWidget* veld)
{
    if (auto* regel = qobject_cast<QLineEdit*>(veld))
        return regel->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(veld))
        return memo->toPlainText();
    if (auto* memo = qobject_cast<QTextEdit*>(veld))
        return memo->toPlainText();
    return {};
}

// The caret as a 1-based position of the character after it.
int caretVan(QWidget* veld)
{
    if (auto* regel = qobject_cast<QLineEdit*>(veld))
        return regel->cursorPosition() + 1;
    if (auto* memo = qobject_cast<QPlainTextEdit*>(veld))
        return memo->textCursor().position() + 1;
    if (auto* memo = qobject_cast<QTextEdit*>(veld))
        return memo->textCursor().position() + 1;
    return 0;
}

// The 1-based position of the character under a point of the field.
int positieOnder(QWidget* veld, const QPoint& punt)
{
    if (auto* regel = qobject_cast<QLineEdit*>(veld))
        return regel->cursorPositionAt(punt) + 1;
    if (auto* memo = qobject_cast<QPlainTextEdit*>(veld))
        return memo->cursorForPosition(punt).position() + 1;
    if (auto* memo = qobject_cast<QTextEdit*>(veld))
        return memo->cursorForPosition(punt).position() + 1;
    return 0;
}

// A memo's mouse events arrive at its viewport; the field is its parent.
QWidget* muisdoel(QWidget* veld)
{
    if (auto* memo = qobject_cast<QAbstractScrollArea*>(veld))
        return memo->viewport();
    return veld;
}

// Expects pad to be absolute and cleaned already. The folder itself counts as inside, and an unset
// folder contains nothing. The added slash keeps neighbours apart: "/data/foto2/a.jpg" does not
// lie in "/data/foto".
bool binnen(const QString& pad, const QString& map)
{
    if (map.isEmpty())
        return false;
    const QString basis = QDir::cleanPath(QFileInfo(map).absoluteFilePath());
    return pad == basis || pad.startsWith(basis + u'/');
}

} // namespace

ClsWebzoeken::ClsWebzoeken(ClsHoofdvensterToegang& venster, QObject* eigenaar) : QObject(eigenaar), m_venster(venster)
{
}

ClsWebzoeken::~ClsWebzoeken() = default;

ClsOnlineMatchbox& ClsWebzoeken::matchbox()
{
    if (!m_matchbox)
        m_matchbox = std::make_unique<ClsOnlineMatchbox>(*m_venster.Venster());
    return *m_matchbox;
}

void ClsWebzoeken::koppel(QWidget* veld, Soort soort)
{
    if (veld == nullptr)
        return;
    // For a memo both the field and its viewport get the mark and the filter, since keys arrive at
    // the one and mouse events at the other.
    veld->setProperty(SoortEigenschap, int(soort));
    veld->installEventFilter(this);
    QWidget* doel = muisdoel(veld);
    if (doel != veld) {
        doel->setProperty(SoortEigenschap, int(soort));
        doel->installEventFilter(this);
    }
    // Without tracking, Qt reports mouse moves only while a button is held down.
    if (soort == Soort::LinkMetHint)
        doel->setMouseTracking(true);
}

void ClsWebzoeken::KoppelLinkveld(QWidget* veld, bool hint)
{
    koppel(veld, hint ? Soort::LinkMetHint : Soort::Link);
}

void ClsWebzoeken::KoppelPlaatsveld(QLineEdit* veld)
{
    koppel(veld, Soort::Plaats);
}

void ClsWebzoeken::KoppelNaamvelden(QLineEdit* achternaam, QLineEdit* voorvoegsel)
{
    // A search started from either field uses both, so both are remembered. The QPointers turn
    // null when a field is destroyed, and zoek then takes an empty text for it.
    m_achternaam = achternaam;
    m_voorvoegsel = voorvoegsel;
    koppel(achternaam, Soort::Naam);
    koppel(voorvoegsel, Soort::Naam);
}

void ClsWebzoeken::KoppelVoornaamveld(QLineEdit* veld)
{
    koppel(veld, Soort::Voornaam);
}

QString ClsWebzoeken::LinkOpPositie(const QString& tekst, int positie)
{
    // One blank per line break, so that positions in the field and in the text agree.
    QString werk = tekst;
    // This pair goes first: replacing the bare line feed before it would leave the carriage return
    // standing beside the blank, and every later position would be one too high.
    werk.replace(u"\r\n"_s, u" "_s);
    werk.replace(u'\n', u' ');
    werk.replace(QChar::ParagraphSeparator, u' ');
    QString gekozen;
    // These start values lie outside any real span, so the first occurrence that covers the
    // position is accepted.
    qsizetype begin = werk.size() + 1;
    qsizetype einde = 0;
    for (const QString& link : Nsstringtool::FindLinks(werk)) {
        for (const int start : Nsstringtool::FindAll(werk, link)) {
            const qsizetype eind = start + link.size() - 1;
            if (start <= positie && eind >= positie && start <= begin && eind >= einde) {
                gekozen = link;
                begin = start;
                einde = eind;
            }
        }
    }
    return gekozen;
}

QUrl ClsWebzoeken::LinkAdres(const QString& link)
{
    if (link.isEmpty())
        return {};
    const QString klein = link.toLower();
    const bool metSchema = klein.startsWith(u"http://"_s) || klein.startsWith(u"https://"_s)
        || klein.startsWith(u"file:///"_s);
    const QUrl adres(metSchema ? link : u"http://"_s + link, QUrl::TolerantMode);
    const QString schema = adres.scheme().toLower();
    if (!adres.isValid() || (schema != u"http"_s && schema != u"https"_s && schema != u"file"_s))
        return {};
    return adres;
}

bool ClsWebzoeken::ClickEvent(QWidget* veld)
{
    const QString tekst = tekstVan(veld);
    if (tekst.isEmpty())
        return false;
    // No link at the caret gives an empty text, which LinkAdres turns into an invalid address, so
    // nothing is opened.
    const QUrl adres = LinkAdres(LinkOpPositie(tekst, caretVan(veld)));
    return adres.isValid() && NsShell::open(adres);
}

void ClsWebzoeken::NotitieMouseMove(QWidget* veld, const QPoint& punt, bool ctrl)
{
    const QString link = LinkOpPositie(tekstVan(veld), positieOnder(veld, punt));
    QWidget* doel = muisdoel(veld);
    // Off a link both the tip and the cursor are reset, otherwise those of the last link would
    // linger over plain text.
    if (link.isEmpty()) {
        veld->setToolTip(QString());
        doel->unsetCursor();
        return;
    }
    veld->setToolTip(Vertaal(u"Ctrl+klikken voor koppeling naar"_s) + u' ' + link);
    if (ctrl)
        doel->setCursor(Qt::PointingHandCursor);
    else
        doel->unsetCursor();
}

void ClsWebzoeken::zoek(QWidget* veld, Soort soort, bool alleenSelectie)
{
    auto* regel = qobject_cast<QLineEdit*>(veld);
    // The field that received the click or key must hold text, also for a surname search where the
    // other field is filled.
    if (regel == nullptr || regel->text().isEmpty())
        return;
    // Ctrl+click passes alleenSelectie as false and searches the whole text; the key searches the
    // selected part when there is one.
    const auto keuze = [&](QLineEdit* e) {
        return alleenSelectie && e->hasSelectedText() ? e->selectedText() : e->text();
    };
    switch (soort) {
    case Soort::Plaats:
        SearchPlaceOnMap(keuze(regel));
        break;
    case Soort::Voornaam:
        SearchNameDistribution(keuze(regel));
        break;
    case Soort::Naam: {
        const QString achternaam = m_achternaam ? m_achternaam->text() : QString();
        const QString voorvoegsel = m_voorvoegsel ? m_voorvoegsel->text() : QString();
        // A selection is searched on its own, the surname's before the prefix's. With "Berg" and
        // "van", selecting "Ber" searches "Ber" without a prefix; with nothing selected, "Berg"
        // and "van" go together.
        if (alleenSelectie && m_achternaam && m_achternaam->hasSelectedText())
            SearchFamilyName(m_achternaam->selectedText(), QString());
        else if (alleenSelectie && m_voorvoegsel && m_voorvoegsel->hasSelectedText())
            SearchFamilyName(m_voorvoegsel->selectedText(), QString());
        else
            SearchFamilyName(achternaam, voorvoegsel);
        break;
    }
    default:
        break;
    }
}

bool ClsWebzoeken::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    const QVariant soortwaarde = object->property(SoortEigenschap);
    auto* widget = qobject_cast<QWidget*>(object);
    // Events of unmarked objects, or of objects that are not widgets, get the default handling.
    if (!soortwaarde.isValid() || widget == nullptr)
        return QObject::eventFilter(object, gebeurtenis);
    const Soort soort = Soort(soortwaarde.toInt());
    // The field itself: the viewport of a memo hands its events to the memo.
    QWidget* veld = widget;
    // The parent must carry the mark too, so a field that merely sits in some unmarked scroll area
    // is still treated as itself.
    if (auto* ouder = widget->parentWidget(); ouder != nullptr && qobject_cast<QAbstractScrollArea*>(ouder)
                                              && ouder->property(SoortEigenschap).isValid())
        veld = ouder;

    switch (gebeurtenis->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* muis = static_cast<QMouseEvent*>(gebeurtenis);
        if (muis->button() != Qt::LeftButton || !(muis->modifiers() & Qt::ControlModifier))
            break;
        if (soort == Soort::Link || soort == Soort::LinkMetHint)
            ClickEvent(veld);
        else
            zoek(veld, soort, false);
        break;
    }
    case QEvent::MouseMove:
        if (soort == Soort::LinkMetHint) {
            const auto* muis = static_cast<QMouseEvent*>(gebeurtenis);
            NotitieMouseMove(veld, muis->position().toPoint(), muis->modifiers() & Qt::ControlModifier);
        }
        break;
    case QEvent::KeyPress: {
        const auto* toets = static_cast<QKeyEvent*>(gebeurtenis);
        // Keys count only at the field itself, not at a memo's viewport.
        if (toets->key() != Qt::Key_I || widget != veld)
            break;
        const Qt::KeyboardModifiers mods = toets->modifiers();
        if (soort == Soort::Voornaam ? (mods & Qt::AltModifier) : (mods & Qt::ControlModifier)) {
            if (soort == Soort::Plaats || soort == Soort::Naam || soort == Soort::Voornaam)
                zoek(veld, soort, true);
        }
        break;
    }
    default:
        break;
    }
    // The key and the click go on to the field.
    return QObject::eventFilter(object, gebeurtenis);
}

QString ClsWebzoeken::AnkerPad(const QString& anker)
{
    QString pad = anker;
    pad.replace(u"$MATERIAAL"_s, Nseigenschappen::MaterialFolder, Qt::CaseInsensitive);
    // The markers count from 1 and the array from 0: "$AliasKestrum1map" stands for
    // AliasFolder[0].
    for (int i = 0; i < 4; ++i)
        pad.replace(u"$AliasKestrum%1map"_s.arg(i + 1), Nseigenschappen::AliasFolder[size_t(i)], Qt::CaseInsensitive);
    pad.replace(u'\\', u'/');
    // Cleaning must come before the folder test, because it resolves "..". With "/data/mat" as
    // material folder, "$MATERIAAL\foto\a.jpg" gives "/data/mat/foto/a.jpg" and is returned, while
    // "$MATERIAAL\..\x.txt" becomes "/data/x.txt" and yields an empty text unless a reference
    // folder holds it.
    const QString volledig = QDir::cleanPath(QFileInfo(pad).absoluteFilePath());
    bool toegestaan = binnen(volledig, Nseigenschappen::MaterialFolder);
    for (const QString& map : Nseigenschappen::AliasFolder)
        toegestaan = toegestaan || binnen(volledig, map);
    return toegestaan ? volledig : QString();
}

void ClsWebzoeken::GridAnchorClick(const QString& anker, bool& automatisch)
{
    bool getal = false;
    const int32_t persoon = anker.toInt(&getal);
    // Text that is no number, a number too large for an int, and "0" all go on as a file path.
    if (getal && persoon != 0) {
        matchbox().Klik(anker);
        return;
    }
    automatisch = false;
    const QString pad = AnkerPad(anker);
    if (pad.isEmpty()) {
        ClsLog::Instantie().Waarschuwing(u"Koppeling buiten de materiaalmappen niet geopend: "_s + anker);
        return;
    }
    NsShell::open(QUrl::fromLocalFile(pad));
}

void ClsWebzoeken::GridAnchorEnter(const QString& anker, const QPoint& muis)
{
    matchbox().Binnen(anker, muis);
    // Grid hints are held back only when a hint window really is showing; an anchor without one
    // leaves them as they were.
    if (const TFrmHint* hint = matchbox().Hint(); hint != nullptr && hint->isVisible())
        m_gridHintsToegestaan = false;
}

void ClsWebzoeken::GridAnchorExit()
{
    matchbox().Buiten();
    // Goes back to the user's preference rather than to true, so hints switched off stay off.
    m_gridHintsToegestaan = Nsinstellingen::PreferencesScreenMain.ShowHint;
}

void ClsWebzoeken::GridHint(QString& hint) const
{
    if (!m_gridHintsToegestaan)
        hint.clear();
}
