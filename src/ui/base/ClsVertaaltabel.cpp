#include "ui/base/ClsVertaaltabel.h"

#include "platform/widgets/NsKlassennamen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/LeesRegelsInLijst.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <stdexcept>

struct ClsVertaaltabel::Inhoud {
    QList<Vertaling> vertalingen;        // sorted by bron
    QList<Vertaling> terugvertalingen;   // sorted by doel
    int32_t taalnummer = 0;
};

namespace {

// Plain UTF-16 order: exact, and the same order the search needs.
bool bronVoor(const Vertaling& a, const Vertaling& b) { return a.bron < b.bron; }
bool doelVoor(const Vertaling& a, const Vertaling& b) { return a.doel < b.doel; }

enum class Regeluitkomst { Goed, Fout };

Regeluitkomst leesRegel(const QString& regel, QList<Vertaling>& vertalingen)
{
    if (regel.startsWith(QStringLiteral(":.")))
        return Regeluitkomst::Goed;
    if (std::all_of(regel.begin(), regel.end(), [](QChar teken) { return teken.unicode() <= 0x20; }))
        return Regeluitkomst::Goed;
    if (regel.count(u'"') != 4)
        return Regeluitkomst::Fout;
    const qsizetype q1 = regel.indexOf(u'"');
    const qsizetype q2 = regel.indexOf(u'"', q1 + 1);
    const qsizetype q3 = regel.indexOf(u'"', q2 + 1);
    const qsizetype q4 = regel.indexOf(u'"', q3 + 1);
    vertalingen.append({regel.mid(q1 + 1, q2 - q1 - 1), regel.mid(q3 + 1, q4 - q3 - 1)});
    return Regeluitkomst::Goed;
}

void meldRegelfout(const QString& programmabestand, qsizetype regelnummer)
{
    ShowError(QStringLiteral("Fout in vertaaltabel ") + QFileInfo(programmabestand).completeBaseName()
              + QStringLiteral(" (regel %s)").replace(QStringLiteral("%s"), QString::number(regelnummer)));
}

// The program-wide table exists from static initialisation on.
struct Installatie {
    Installatie() { Nskestrum::Translations = &Vertaaltabel(); }
};
const Installatie installatie;

bool isEigenVenster(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || qobject_cast<QMenu*>(widget) != nullptr)
        return false;
    return widget->isWindow() || qobject_cast<QDialog*>(widget) != nullptr;
}

} // namespace

ClsVertaaltabel::ClsVertaaltabel() : m_inhoud(std::make_shared<const Inhoud>())
{
}

ClsVertaaltabel::~ClsVertaaltabel() = default;

std::shared_ptr<const ClsVertaaltabel::Inhoud> ClsVertaaltabel::inhoud() const
{
    return m_inhoud.load();
}

void ClsVertaaltabel::Leegmaken()
{
    m_inhoud.store(std::make_shared<const Inhoud>());
}

bool ClsVertaaltabel::Laad(const QString& programmabestand, const QString& gebruikersbestand)
{
    // The table in use stays until the new one is complete: a lookup on another thread
    // sees the old table or the new one, never an empty or half-filled one.
    std::shared_ptr<const Inhoud> nieuw = lees(programmabestand, gebruikersbestand);
    const bool geladen = nieuw != nullptr;
    m_inhoud.store(geladen ? std::move(nieuw) : std::make_shared<const Inhoud>());
    return geladen;
}

std::shared_ptr<const ClsVertaaltabel::Inhoud> ClsVertaaltabel::lees(const QString& programmabestand,
                                                                     const QString& gebruikersbestand)
{
    QStringList regels;
    try {
        LeesRegelsInLijst(programmabestand, regels);
        LeesRegelsInLijst(gebruikersbestand, regels);
    } catch (const std::runtime_error& fout) {
        // A switch of language that stops half-way would leave the windows in Dutch and
        // skip the return to the previous language; the reader's message is reported.
        ShowError(QString::fromUtf8(fout.what()));
        return nullptr;
    }
    if (regels.isEmpty()) {
        ShowError(QStringLiteral("Fout tijdens openen vertaaltabel ") + QFileInfo(programmabestand).fileName());
        return nullptr;
    }

    auto nieuw = std::make_shared<Inhoud>();
    qsizetype eersteRegelnummer = 1;
    const QString kop = QStringLiteral("_LANG(");
    if (regels.first().startsWith(kop)) {
        const qsizetype sluit = regels.first().indexOf(u')');
        if (sluit >= 0) {
            bool goed = false;
            const int nummer = regels.first().mid(kop.size(), sluit - kop.size()).toInt(&goed);
            if (!goed) {
                meldRegelfout(programmabestand, 1);
                return nullptr;
            }
            nieuw->taalnummer = nummer;
            regels.removeFirst();
            eersteRegelnummer = 2;
        }
    }
    for (qsizetype i = 0; i < regels.size(); ++i) {
        if (leesRegel(regels[i], nieuw->vertalingen) == Regeluitkomst::Fout) {
            meldRegelfout(programmabestand, eersteRegelnummer + i);
            return nullptr;
        }
    }
    nieuw->terugvertalingen = nieuw->vertalingen;
    std::stable_sort(nieuw->vertalingen.begin(), nieuw->vertalingen.end(), bronVoor);
    std::stable_sort(nieuw->terugvertalingen.begin(), nieuw->terugvertalingen.end(), doelVoor);
    return nieuw;
}

QString ClsVertaaltabel::ZoekVertaling(const QString& tekst, Vertaalrichting richting) const
{
    if (tekst.isEmpty())
        return tekst;
    const auto tabel = inhoud();
    const Vertaling sleutel{tekst, tekst};
    if (richting == Vertaalrichting::Terug) {
        const auto& lijst = tabel->terugvertalingen;
        const auto gevonden = std::lower_bound(lijst.begin(), lijst.end(), sleutel, doelVoor);
        if (gevonden != lijst.end() && gevonden->doel == tekst)
            return gevonden->bron;
    } else {
        const auto& lijst = tabel->vertalingen;
        const auto gevonden = std::lower_bound(lijst.begin(), lijst.end(), sleutel, bronVoor);
        if (gevonden != lijst.end() && gevonden->bron == tekst)
            return gevonden->doel;
    }
    return tekst;
}

QString ClsVertaaltabel::VertaalTerug(const QString& tekst) const
{
    return ZoekVertaling(tekst, Vertaalrichting::Terug);
}

int32_t ClsVertaaltabel::taalnummer() const
{
    return inhoud()->taalnummer;
}

qsizetype ClsVertaaltabel::aantal() const
{
    return inhoud()->vertalingen.size();
}

QList<Vertaling> ClsVertaaltabel::vertalingen() const
{
    return inhoud()->vertalingen;
}

void ClsVertaaltabel::VertaalComponentTerug(QObject* component) const
{
    VertaalComponent(component, Vertaalrichting::Terug);
}

void ClsVertaaltabel::VertaalComponent(QObject* component, Vertaalrichting richting) const
{
    if (component != nullptr)
        vertaalObject(component, true, richting);
}

void ClsVertaaltabel::vertaalObject(QObject* object, bool wortel, Vertaalrichting richting) const
{
    const auto vertaal = [this, richting](const QString& tekst) { return ZoekVertaling(tekst, richting); };
    const QString klasse = NsKlassennamen::Klassenaam(object);
    auto* widget = qobject_cast<QWidget*>(object);

    // Texts of the kinds of control that hold lists of their own.
    if (klasse == u"TComboBox") {
        auto* keuze = static_cast<QComboBox*>(object);
        const int gekozen = keuze->currentIndex();
        const QString bewerkt = keuze->isEditable() ? vertaal(keuze->currentText()) : QString();
        for (int i = 0; i < keuze->count(); ++i)
            keuze->setItemText(i, vertaal(keuze->itemText(i)));
        keuze->setCurrentIndex(gekozen);
        // Choosing no item empties the edit text: a typed text that is no item stays after it.
        if (keuze->isEditable())
            keuze->setEditText(bewerkt);
    } else if (klasse == u"TMemo") {
        auto* memo = static_cast<QPlainTextEdit*>(object);
        if (memo->property(TagEigenschap).toInt() == 0)
            memo->setPlainText(vertaal(memo->toPlainText()));
    } else if (klasse == u"TTreeView") {
        auto* boom = static_cast<QTreeWidget*>(object);
        const bool sorteren = boom->isSortingEnabled();
        boom->setSortingEnabled(false);
        if (QTreeWidgetItem* kop = boom->headerItem()) {
            for (int k = 0; k < kop->columnCount(); ++k)
                kop->setText(k, vertaal(kop->text(k)));
        }
        for (QTreeWidgetItemIterator it(boom); *it != nullptr; ++it) {
            for (int k = 0; k < (*it)->columnCount(); ++k)
                (*it)->setText(k, vertaal((*it)->text(k)));
        }
        boom->setSortingEnabled(sorteren);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(object)) {
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, vertaal(tabs->tabText(i)));
    }

    // Hint and caption. A window's own caption only when it is the window the walk was
    // given (an owned window translates itself when it is shown).
    if (widget != nullptr) {
        if (!widget->toolTip().isEmpty())
            widget->setToolTip(vertaal(widget->toolTip()));
        if (widget->isWindow() && qobject_cast<QMenu*>(widget) == nullptr) {
            if (!widget->windowTitle().isEmpty())
                widget->setWindowTitle(vertaal(widget->windowTitle()));
        } else if (auto* knop = qobject_cast<QAbstractButton*>(widget)) {
            if (!knop->text().isEmpty())
                knop->setText(vertaal(knop->text()));
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (!label->text().isEmpty())
                label->setText(vertaal(label->text()));
        } else if (auto* groep = qobject_cast<QGroupBox*>(widget)) {
            if (!groep->title().isEmpty())
                groep->setTitle(vertaal(groep->title()));
        } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
            if (!menu->title().isEmpty())
                menu->setTitle(vertaal(menu->title()));
        }
        if (auto* bestandskeuze = qobject_cast<QFileDialog*>(widget)) {
            QStringList filters = bestandskeuze->nameFilters();
            for (QString& filter : filters)
                filter = vertaal(filter);
            bestandskeuze->setNameFilters(filters);
        }
    } else if (auto* actie = qobject_cast<QAction*>(object)) {
        if (!actie->text().isEmpty())
            actie->setText(vertaal(actie->text()));
        if (!actie->toolTip().isEmpty() && actie->toolTip() != actie->text())
            actie->setToolTip(vertaal(actie->toolTip()));
    }

    if (!wortel && isEigenVenster(object))
        return;
    for (QObject* onderdeel : NsKlassennamen::Onderdelen(object))
        vertaalObject(onderdeel, false, richting);
}

ClsVertaaltabel& Vertaaltabel()
{
    static ClsVertaaltabel tabel;
    return tabel;
}

QString Programmavertaalbestand(const QString& taal)
{
    return Nskestrumfolder::LanguageFolder() + taal + QStringLiteral(".ktr");
}

QString Gebruikersvertaalbestand(const QString& taal)
{
    return Nskestrumfolder::PluginFolder() + QStringLiteral("lib User/") + taal + QStringLiteral(".utr");
}

QString ProgrammaVertaling(const QString& tekst)
{
    return Vertaaltabel().ZoekVertaling(tekst);
}
