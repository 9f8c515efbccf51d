/*
 * Lets the user pick the path of a tree file and the folder for its material, and hands both back
 * through public members. The caller sets those members and the layout choices before showing;
 * FormShow copies them into the fields. Button1Click then runs the checks in a fixed order, from
 * the form of the paths to the question about replacing files, and reaches accept only when all of
 * them pass. A refusal keeps the dialog open with the typed text in place. Layout also resets the
 * check boxes, so it belongs before the user's input, not during it.
 */
#include "ui/database/TDlgNieuwBestand.h"

#include "database/ClsDatabase.h"
#include "database/Stamboombestanden.h"
#include "platform/ClsBestandsdiensten.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsPadregel.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/Nsstyle.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Bestandsnamen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

// Empty stays empty; Button1Click relies on that when it decides whether a material folder was
// chosen.
QString metScheiding(const QString& map)
{
    if (map.isEmpty() || map.endsWith(u'/') || map.endsWith(u'\\'))
        return map;
    return map + u'/';
}

// Stops at one character, so the root "/" survives, while "/x//" becomes "/x".
QString zonderScheiding(QString pad)
{
    while (pad.size() > 1 && (pad.endsWith(u'/') || pad.endsWith(u'\\')))
        pad.chop(1);
    return pad;
}

// Only the tree extensions (old and new, in any case) are replaced; any other dot is part
// of the name ("Familie v1.2" keeps its ".2").
QString metStamboomExtensie(const QString& pad)
{
    // Only the name part is searched, so a dot in a folder is ignored: "D:/v1.kst/Oma" becomes
    // "D:/v1.kst/Oma.kstf". For "D:/a/Oma.KST" the name has 7 characters with the dot at 3, so the
    // last 4 are cut off and the result is "D:/a/Oma.kstf".
    const QString naam = NaamVanSysteempad(pad);
    const qsizetype punt = naam.lastIndexOf(u'.');
    if (punt >= 0) {
        const QString extensie = naam.mid(punt).toLower();
        if (extensie == u".kst"_s || extensie == u".kstf"_s)
            return pad.left(pad.size() - (naam.size() - punt)) + u".kstf"_s;
    }
    return pad + u".kstf"_s;
}

// Through links, "..", or a volume that ignores case, two spellings may name one file.
bool maakMap(const QString& map)
{
    // An empty folder counts as a failure without the service being asked.
    return !map.isEmpty() && Bestandsdiensten().maakMap(map);
}

} // namespace

TDlgNieuwBestand::TDlgNieuwBestand(QObject* eigenaar) : ClsVensterDialoog(eigenaar)
{
    bouwOntwerp();
    Construeer();
    connect(chkStamboom, &QCheckBox::clicked, this, [this] { chkStamboomClick(); });
    connect(chkMateriaal, &QCheckBox::clicked, this, [this] { chkMateriaalClick(); });
    connect(edtStamboom, &QLineEdit::textChanged, this, [this] { edtStamboomChange(); });
    connect(butStamboom, &QToolButton::clicked, this, [this] { butStamboomClick(); });
    connect(butMateriaal, &QToolButton::clicked, this, [this] { butMateriaalClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
    // A label has no clicked signal, so eventFilter watches both captions and passes a click on to
    // their check box.
    LblStamboom->installEventFilter(this);
    LblMateriaal->installEventFilter(this);
    // The field is still empty and has sent no textChanged yet; this call gives the OK button its
    // first state.
    edtStamboomChange();
}

TDlgNieuwBestand::~TDlgNieuwBestand() = default;

void TDlgNieuwBestand::bouwOntwerp()
{
    setObjectName(u"DlgNieuwBestand"_s);
    setWindowFlags(Qt::Dialog);
    setProperty(HelpContextEigenschap, Helpcontext);

    LblHeader = new QLabel(u"Geef locatie voor de bestanden"_s, this);
    LblHeader->setObjectName(u"LblHeader"_s);
    QFont vet = LblHeader->font();
    vet.setBold(true);
    LblHeader->setFont(vet);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(u"Bevel1"_s);
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);

    chkStamboom = new QCheckBox(Bevel1);
    chkStamboom->setObjectName(u"chkStamboom"_s);
    chkStamboom->setChecked(true);
    auto* stamboomregel = new ClsPadregel(u"Stamboombestand"_s, 110, Bevel1);
    // The label, edit and button belong to the path row; the members only point at them, so the
    // rest of the class can use them directly.
    LblStamboom = stamboomregel->Bijschrift;
    LblStamboom->setObjectName(u"LblStamboom"_s);
    edtStamboom = stamboomregel->Pad;
    edtStamboom->setObjectName(u"edtStamboom"_s);
    butStamboom = stamboomregel->Knop;
    butStamboom->setObjectName(u"butStamboom"_s);

    chkMateriaal = new QCheckBox(Bevel1);
    chkMateriaal->setObjectName(u"chkMateriaal"_s);
    auto* materiaalregel = new ClsPadregel(u"Materiaal"_s, 92, Bevel1);
    LblMateriaal = materiaalregel->Bijschrift;
    LblMateriaal->setObjectName(u"LblMateriaal"_s);
    edtMateriaal = materiaalregel->Pad;
    edtMateriaal->setObjectName(u"edtMateriaal"_s);
    butMateriaal = materiaalregel->Knop;
    butMateriaal->setObjectName(u"butMateriaal"_s);

    Button1 = new QPushButton(u"OK"_s, this);
    Button1->setObjectName(u"Button1"_s);
    Button1->setDefault(true);
    Button1->setMinimumSize(75, 25);
    Button2 = new QPushButton(u"Annuleer"_s, this);
    Button2->setObjectName(u"Button2"_s);
    Button2->setMinimumSize(75, 25);

    // The check box before a path row drops out when hidden; the captions keep the
    // edits of both rows in one column.
    ClsFormulierbouwer b(this);
    b.minimumBreedte(478);
    b.voeg(LblHeader, 8);
    ClsFormulierbouwer& vak = b.groep(Bevel1, 1);
    vak.afstand(6);
    vak.breedRij({chkStamboom, stamboomregel}, 0);
    vak.afstand(12);
    vak.breedRij({chkMateriaal, materiaalregel}, 0);
    b.knoppen({Button1, Button2});
    layout()->setSizeConstraint(QLayout::SetMinimumSize);

    setTabOrder(chkStamboom, edtStamboom);
    setTabOrder(edtStamboom, chkMateriaal);
    setTabOrder(chkMateriaal, edtMateriaal);
    setTabOrder(edtMateriaal, Button1);
    setTabOrder(Button1, Button2);

    // Made once and kept, so butStamboomClick only has to set the directory and the filter before
    // each use.
    DlgNew = new QFileDialog(this);
    DlgNew->setObjectName(u"DlgNew"_s);
    DlgNew->setAcceptMode(QFileDialog::AcceptSave);
    DlgNew->setWindowTitle(u"Geef locatie en naam van de nieuwe stamboom..."_s);
    DlgNew->setNameFilter(u"Kestrum (*.kstf)"_s);
    DlgNew->setDefaultSuffix(u"kst"_s);
    DlgNew->selectFile(u"familie"_s);
}

// This setter and zetAlleenStamboom apply the new layout at once, which also resets the check
// boxes.
void TDlgNieuwBestand::zetStamboomKeuze(bool keuze)
{
    stamboomKeuze = keuze;
    Layout();
}

void TDlgNieuwBestand::zetAlleenStamboom(bool alleen)
{
    alleenStamboom = alleen;
    Layout();
}

// Sets more than positions: it puts the check boxes and the enabled state of both rows back to
// their starting values. It runs from both setters and again at each show, and can be repeated
// because it sets every state outright.
void TDlgNieuwBestand::Layout()
{
    const double factor = Nsstyle::ScaledSize();
    chkStamboom->setVisible(stamboomKeuze);
    // A hidden box keeps the state it has, which bouwOntwerp made checked. Button1Click reads it
    // whether it is visible or not.
    if (stamboomKeuze)
        chkStamboom->setChecked(true);
    edtStamboom->setEnabled(true);
    butStamboom->setEnabled(true);
    // setChecked sends no clicked signal, so chkMateriaalClick does not run and the edit and
    // button have to be disabled here by hand.
    chkMateriaal->setChecked(false);
    edtMateriaal->setEnabled(false);
    butMateriaal->setEnabled(false);

    setWindowTitle(Vertaal(u"Nieuw Kestrum-bestand"_s));
    LblStamboom->setText(Vertaal(u"Stamboombestand"_s));
    LblMateriaal->setText(Vertaal(u"Materiaal"_s));

    // The casts give the list one element type; with four different widget classes the loop could
    // not deduce it.
    for (QWidget* deel : {static_cast<QWidget*>(chkMateriaal), static_cast<QWidget*>(edtMateriaal),
                          static_cast<QWidget*>(butMateriaal), static_cast<QWidget*>(LblMateriaal)})
        deel->setVisible(!alleenStamboom);
    LblHeader->setText(Vertaal(alleenStamboom ? u"Geef locatie voor bestand"_s : u"Geef locatie voor de bestanden"_s));
    Button2->setText(Vertaal(u"Annuleer"_s));
    // The edits of both rows in one column: without its check box the tree row's caption
    // takes the box's room as well.
    const int vak = stamboomKeuze ? 0 : chkMateriaal->sizeHint().width() + 6;
    const int bijschrift = std::max({static_cast<int>(92 * factor), LblMateriaal->sizeHint().width(),
                                     LblStamboom->sizeHint().width() - vak});
    LblMateriaal->setMinimumWidth(bijschrift);
    LblStamboom->setMinimumWidth(bijschrift + vak);
}

void TDlgNieuwBestand::showEvent(QShowEvent* gebeurtenis)
{
    // A show that comes from the window system is left out, since FormShow would reset the boxes
    // and overwrite the typed paths.
    if (!gebeurtenis->spontaneous())
        FormShow();
    ClsVensterDialoog::showEvent(gebeurtenis);
}

// Layout comes first because it enables the tree field, and a disabled field cannot take the
// focus. Setting the tree path also updates the OK button through textChanged. An empty material
// folder is replaced by the default in the public member itself, so the caller sees that default
// even after a cancel.
void TDlgNieuwBestand::FormShow()
{
    Layout();
    edtStamboom->setText(stamboombestand);
    if (materiaalmap.isEmpty())
        materiaalmap = Nskestrumfolder::BaseFolder() + u"Materiaal"_s;
    edtMateriaal->setText(materiaalmap);
    edtStamboom->setFocus();
}

// click() is used rather than setChecked, so that the clicked handler runs and the row is enabled
// or disabled along with the box. The tree caption reacts only while its box is shown; otherwise a
// click on it could switch off a box the user cannot see. Returning true ends the handling of the
// event.
bool TDlgNieuwBestand::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == QEvent::MouseButtonRelease) {
        if (object == LblStamboom && stamboomKeuze) {
            chkStamboom->click();
            return true;
        }
        if (object == LblMateriaal) {
            chkMateriaal->click();
            return true;
        }
    }
    return ClsVensterDialoog::eventFilter(object, gebeurtenis);
}


void TDlgNieuwBestand::chkStamboomClick()
{
    edtStamboom->setEnabled(chkStamboom->isChecked());
    butStamboom->setEnabled(chkStamboom->isChecked());
}

void TDlgNieuwBestand::chkMateriaalClick()
{
    edtMateriaal->setEnabled(chkMateriaal->isChecked());
    butMateriaal->setEnabled(chkMateriaal->isChecked());
}

// A field with nothing but spaces counts as empty.
void TDlgNieuwBestand::edtStamboomChange() { Button1->setEnabled(!edtStamboom->text().trimmed().isEmpty()); }

// Browsing starts in the folder of stamboombestand, the value from the caller or the last accepted
// one, not in that of the text being typed.
void TDlgNieuwBestand::butStamboomClick()
{
    DlgNew->setDirectory(MapVanSysteempad(stamboombestand));
    DlgNew->setNameFilter(u"Kestrum (*.kstf)"_s);
    if (DlgNew->exec() != QDialog::Accepted || DlgNew->selectedFiles().isEmpty())
        return;
    QString gekozen = DlgNew->selectedFiles().constFirst();
    const QString naam = NaamVanSysteempad(gekozen);
    // Only the extension is put in lower case: "Oma.KSTF" becomes "Oma.kstf", and the rest of the
    // path keeps its spelling.
    const qsizetype punt = naam.lastIndexOf(u'.');
    if (punt >= 0)
        gekozen = gekozen.left(gekozen.size() - (naam.size() - punt)) + naam.mid(punt).toLower();
    edtStamboom->setText(gekozen);
}

void TDlgNieuwBestand::butMateriaalClick()
{
    QString map = materiaalmap;
    if (!KiesMap(this, map))
        return;
    // The chosen folder goes into the member immediately, before OK, so the next browse starts
    // there.
    materiaalmap = map;
    edtMateriaal->setText(map);
    raise();
    activateWindow();
}

void TDlgNieuwBestand::Button1Click()
{
    // setResult stores a result without closing the window, so the user can correct the path and
    // press OK again.
    const auto weiger = [this](const QString& tekst) {
        ShowError(tekst);
        setResult(0);
    };

    const QString boom = edtStamboom->text();
    if (chkStamboom->isChecked()) {
        if (!Bestandsnaamcontrole(boom)) {
            weiger(u"Bestandsnaam ontbreekt of is onjuist"_s);
            return;
        }
        const QString map = MapVanSysteempad(boom);
        // The order counts: maakMap comes last, so no folder is made for a path that is empty or
        // too long. A folder made here stays, even when a later check refuses.
        if (boom.isEmpty() || !IsStamboomPadKortGenoeg(boom) || map.isEmpty() || !maakMap(map)) {
            weiger(u"Padnaam stamboombestand te lang of onjuist"_s);
            return;
        }
    }
    if (chkMateriaal->isChecked()) {
        const QString map = edtMateriaal->text();
        if (map.isEmpty() || !IsStamboomPadKortGenoeg(map) || !maakMap(map)) {
            weiger(u"Padnaam materiaal te lang of onjuist"_s);
            return;
        }
    }

    const QString pad = metStamboomExtensie(VolledigPad(boom.trimmed()));
    // The field gets the completed path because stamboombestand is read back from it at the end.
    edtStamboom->setText(pad);

    const ClsDatabase* open = Nskestrum::OpenDatabase;
    // A database object can be present without an open tree, hence the question about isGeopend as
    // well as the null check.
    if (open && open->isGeopend && IsZelfdeBestand(pad, open->stamboompad())) {
        weiger(pad + Vertaal(u" is momenteel geopend en kan niet overschreven worden."_s));
        return;
    }
    // Before the question: a tree another session has open is never replaced under it.
    if (IsStamboomInGebruik(pad)) {
        weiger(pad + Vertaal(u" is in een andere Kestrum-sessie geopend en kan niet overschreven worden. Sluit de "
                             u"stamboom daar en probeer het opnieuw."_s));
        return;
    }

    const QString oud = pad.left(pad.size() - 1);   // the same name with ".kst"
    // A look that fails is no free name: the new tree would replace the file unasked.
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString log = NormaliseerMapnaam(pad) + u".log"_s;
    const std::optional<bool> daar = diensten.bestaatZeker(pad);
    const std::optional<bool> logDaar = logMeeVervangen ? diensten.bestaatZeker(log) : std::optional<bool>(false);
    // Each look has three outcomes: there, not there, or no value when it failed. The old name is
    // looked at only when the new one is certainly absent. After a failed look at pad, oudDaar is
    // simply false, and the refusal below names pad.
    const std::optional<bool> oudDaar = daar == std::optional<bool>(false) ? diensten.bestaatZeker(oud) : std::optional<bool>(false);
    if (!daar || !logDaar || !oudDaar) {
        weiger(BestandNietTeOpenenMelding(!daar ? pad : !logDaar ? log : oud, QString(), QString(), diensten.laatsteFout()));
        return;
    }
    // Every file that is replaced is named.
    QStringList bestaand;
    if (*daar)
        bestaand << pad;
    if (*logDaar)
        bestaand << log;
    QString vraag;
    // Tree and log both present gives the question about two files, and one of them the question
    // about that file. With neither there but an old ".kst" beside the new name, the question says
    // that the old file gives way to the new one.
    if (bestaand.size() == 1)
        vraag = bestaand.front() + Vertaal(u" bestaat al."_s) + u"\r\n\r\n"_s + Vertaal(u"Wilt u het vervangen?"_s);
    else if (bestaand.size() == 2)
        vraag = bestaand.front() + Vertaal(u" en "_s) + bestaand.back() + Vertaal(u" bestaan al."_s) + u"\r\n\r\n"_s
                + Vertaal(u"Wilt u ze vervangen?"_s);
    else if (*oudDaar)
        vraag = oud + Vertaal(u" bestaat al en wordt overschreven door "_s) + pad + u". \r\n\r\n"_s
                + Vertaal(u"Wilt u doorgaan?"_s);
    if (!vraag.isEmpty()) {
        // Any answer other than 1 counts as no and leaves the dialog open.
        if (AskYesNo(vraag) != 1) {
            setResult(0);
            return;
        }
        ZetBestandAttribuut(pad, Bestandsattribuut::Normaal);
    }

    // The results are written only after every check has passed. The material folder is filled in
    // even when its box is unchecked, with a closing separator ("D:/Foto" becomes "D:/Foto/"), so
    // the caller has to go by materiaalGekozen and not by the path.
    stamboombestand = zonderScheiding(edtStamboom->text());
    materiaalmap = metScheiding(edtMateriaal->text());
    materiaalGekozen = !materiaalmap.isEmpty() && chkMateriaal->isChecked();
    stamboomGekozen = !stamboombestand.isEmpty() && chkStamboom->isChecked();
    accept();
}
