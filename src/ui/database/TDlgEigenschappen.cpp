/*
 * Shows and stores the properties of one open tree: folders, the kinship degree and the
 * letter-case setting of three text tables. Execute notes the starting state, runs the dialog and
 * passes that state to verwerkOK or verwerkAnnuleer. Folders and degree live only in the fields
 * until OK, while a click on a case box changes its table at once through hoofdletterKlik, which
 * is why the starting state must be noted before showing. The tables, their boxes, the duplicate
 * messages and the noted values are all matched by the same index 0 to 2.
 */
#include "ui/database/TDlgEigenschappen.h"

#include "database/ClsDatabase.h"
#include "platform/ClsBestandsdiensten.h"
#include "settings/Nseigenschappen.h"
#include "store/ClsBestandMetTekstrecords.h"
#include "store/ClsTabelFout.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsVertaaltabel.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Limits that verwerkOK applies at the moment of storing; FormShow shows the stored degree as it
// is.
constexpr int MinimumGraad = 1;
constexpr int MaximumGraad = 62;

// Indexed by the box that was clicked, so the order must stay that of tabellen() and vakjes().
const char16_t* const Dubbelmeldingen[3] = {u"Er zijn dubbele tussenvoegsels gevonden",
                                            u"Er zijn dubbele achternamen gevonden", u"Er zijn dubbele codes gevonden"};

// An empty text stays empty, because adding a separator would turn "no folder" into the root "/".
// "D:/Foto" becomes "D:/Foto/"; a text that already ends in either kind of slash is left alone.
QString metScheiding(const QString& map)
{
    if (map.isEmpty() || map.endsWith(u'/') || map.endsWith(u'\\'))
        return map;
    return map + u'/';
}

QFrame* maakKader(QWidget* ouder, const QString& naam)
{
    auto* kader = new QFrame(ouder);
    kader->setObjectName(naam);
    kader->setFrameShape(QFrame::Box);
    kader->setFrameShadow(QFrame::Sunken);
    return kader;
}

QLineEdit* maakVeld(QWidget* ouder, const QString& naam)
{
    auto* veld = new QLineEdit(ouder);
    veld->setObjectName(naam);
    veld->setMinimumWidth(300);
    return veld;
}

QToolButton* maakMapknop(QWidget* ouder, const QString& naam)
{
    auto* knop = new QToolButton(ouder);
    knop->setObjectName(naam);
    knop->setAutoRaise(true);
    knop->setIcon(ouder->style()->standardIcon(QStyle::SP_DirOpenIcon));
    knop->setMinimumSize(23, 22);
    return knop;
}

// A folder row of a frame: caption, folder field and its button; the captions of the
// frames keep one width so that the fields line up.
void mapregel(ClsFormulierbouwer& kader, const char* naam, const QString& tekst, QLineEdit* veld, QToolButton* knop)
{
    kader.pad(tekst, veld, knop, naam)->setMinimumWidth(98);
}

// An empty folder stays empty (no folder); another one is made with every missing level.
// False, with the error shown, when it cannot be made.
bool neemMapOver(const QString& tekst, QString& eigenschap, bool& gewijzigd)
{
    // The separator is added before comparing, so a typed "D:/Foto" equals a stored "D:/Foto/": no
    // folder is made and nothing counts as changed.
    const QString map = metScheiding(tekst);
    if (map == eigenschap)
        return true;
    if (!map.isEmpty() && !Bestandsdiensten().maakMap(NormaliseerPad(map))) {
        ShowError(Vertaal(u"Kan de volgende map niet maken: "_s) + map);
        return false;
    }
    eigenschap = map;
    // The flag is only ever raised here, never cleared, so one variable can collect the outcome of
    // several rows.
    gewijzigd = true;
    return true;
}

} // namespace

TDlgEigenschappen::TDlgEigenschappen(ClsDatabase& database, QObject* eigenaar)
    : ClsVensterDialoog(eigenaar), m_database(database)
{
    // The widget pointers have no value until this call, so it has to come before every connect
    // below.
    bouwOntwerp();
    zetVensterkind({.vertalen = true});
    Construeer();
    // Index -1 stands for the material row; 0 to 3 are the positions in EdtKestrum.
    connect(ButMapMateriaal, &QToolButton::clicked, this, [this] { kiesMap(-1); });
    for (int i = 0; i < 4; ++i)
        connect(ButMapKESTRUM[i], &QToolButton::clicked, this, [this, i] { kiesMap(i); });
    connect(butOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
    koppelVakjes(true);
}

TDlgEigenschappen::~TDlgEigenschappen() = default;

// Builds the four framed groups and the two buttons. The texts are the untranslated Dutch ones,
// and the values are filled in later by FormShow.
void TDlgEigenschappen::bouwOntwerp()
{
    setObjectName(u"DlgEigenschappen"_s);
    setWindowTitle(u"Eigenschappen"_s);
    setWindowFlags(Qt::Dialog);
    setProperty(HelpContextEigenschap, Helpcontext);

    ClsFormulierbouwer b(this);
    b.minimumBreedte(483);
    b.kop(u"Mappen"_s, "Label1");
    QFrame* mappen = maakKader(this, u"Bevel1"_s);
    EdtMapMateriaal = maakVeld(mappen, u"EdtMapMateriaal"_s);
    ButMapMateriaal = maakMapknop(mappen, u"ButMapMateriaal"_s);
    mapregel(b.groep(mappen), "Label6", u"Materiaal"_s, EdtMapMateriaal, ButMapMateriaal);

    b.kop(u"Verwantschap"_s, "Label3");
    QFrame* verwantschap = maakKader(this, u"Bevel2"_s);
    auto* graad = new QLabel(u"Maximum verwantschapsgraad:"_s, verwantschap);
    graad->setObjectName(u"Label69"_s);
    edtVerwantschapGeneraties = NsFormulier::invoerveld(verwantschap, "edtVerwantschapGeneraties", 0, 50);
    // Only a starting text: FormShow replaces it with the stored degree each time the dialog is
    // shown.
    edtVerwantschapGeneraties->setText(u"16"_s);
    b.groep(verwantschap).rij({graad, edtVerwantschapGeneraties}, 0);

    b.kop(u"Verwijzingen"_s, "Label4");
    QFrame* verwijzingen = maakKader(this, u"Bevel3"_s);
    ClsFormulierbouwer& regels = b.groep(verwijzingen);
    // The index counts from 0 but the names from 1: i = 0 gives EdtKestrum1, ButMapKESTRUM1 and
    // the caption $KESTRUM1, with Label71 as its label name.
    for (int i = 0; i < 4; ++i) {
        const QString nummer = QString::number(i + 1);
        EdtKestrum[i] = maakVeld(verwijzingen, u"EdtKestrum"_s + nummer);
        ButMapKESTRUM[i] = maakMapknop(verwijzingen, u"ButMapKESTRUM"_s + nummer);
        ButMapKESTRUM[i]->setProperty(ClsVertaaltabel::TagEigenschap, i);
        const QByteArray labelnaam = "Label" + QByteArray::number(71 + i);
        mapregel(regels, labelnaam.constData(), u"$KESTRUM"_s + nummer, EdtKestrum[i], ButMapKESTRUM[i]);
    }

    b.kop(u"Hoofdlettergevoelig"_s, "Label2");
    QFrame* hoofdletters = maakKader(this, u"Bevel4"_s);
    chkTussenvoegsel = NsFormulier::vinkvak(hoofdletters, "chkTussenvoegsel", u"Tussenvoegsel"_s);
    chkAchternaam = NsFormulier::vinkvak(hoofdletters, "chkAchternaam", u"Achternaam"_s);
    chkCode = NsFormulier::vinkvak(hoofdletters, "chkCode", u"Code"_s);
    for (QCheckBox* vak : {chkTussenvoegsel, chkAchternaam, chkCode})
        vak->setMinimumWidth(140);
    b.groep(hoofdletters).rij({chkTussenvoegsel, chkAchternaam, chkCode}, 4);

    butOK = new QPushButton(u"OK"_s, this);
    butOK->setObjectName(u"butOK"_s);
    butOK->setDefault(true);
    butOK->setMinimumSize(75, 25);
    Button2 = new QPushButton(u"Annuleer"_s, this);
    Button2->setObjectName(u"Button2"_s);
    Button2->setMinimumSize(75, 25);
    b.afstand(8);
    b.knoppen({butOK, Button2});
    layout()->setSizeConstraint(QLayout::SetMinimumSize);

    // Each call places the second widget directly after the first, so the calls must follow the
    // chain from front to back.
    setTabOrder(EdtMapMateriaal, edtVerwantschapGeneraties);
    setTabOrder(edtVerwantschapGeneraties, EdtKestrum[0]);
    for (int i = 0; i < 3; ++i)
        setTabOrder(EdtKestrum[i], EdtKestrum[i + 1]);
    setTabOrder(EdtKestrum[3], chkTussenvoegsel);
    setTabOrder(chkTussenvoegsel, chkAchternaam);
    setTabOrder(chkAchternaam, butOK);
    setTabOrder(butOK, Button2);
    setTabOrder(Button2, chkCode);
}

// Points at members of the database, so the pointers are valid only as long as m_database is. The
// order must match vakjes(), Dubbelmeldingen and Beginstand::hoofdlettergevoelig.
std::array<ClsBestandMetTekstrecords*, 3> TDlgEigenschappen::tabellen() const
{
    return {&m_database.tussenvoegsels, &m_database.achternamen, &m_database.codes};
}

void TDlgEigenschappen::koppelVakjes(bool aan)
{
    // Connecting twice would make one click run hoofdletterKlik twice, and the second run would
    // work on the result of the first.
    if (aan == m_vakjesGekoppeld)
        return;
    m_vakjesGekoppeld = aan;
    const auto boxen = vakjes();
    // A lambda cannot be named again when disconnecting. Passing this as receiver with a null slot
    // removes every connection from the box's clicked signal to the dialog, which works because
    // connect was given this as context.
    for (int i = 0; i < 3; ++i) {
        if (aan)
            connect(boxen[i], &QCheckBox::clicked, this, [this, i] { hoofdletterKlik(i); });
        else
            disconnect(boxen[i], &QCheckBox::clicked, this, nullptr);
    }
}

void TDlgEigenschappen::showEvent(QShowEvent* gebeurtenis)
{
    // A spontaneous show comes from the window system, for instance when the window is restored.
    // Filling the fields again then would wipe what the user has typed.
    if (!gebeurtenis->spontaneous())
        FormShow();
    ClsVensterDialoog::showEvent(gebeurtenis);
}

void TDlgEigenschappen::FormShow()
{
    // The click handlers are off while the boxes are filled and return at the end, so loading the
    // values cannot reach hoofdletterKlik and change a table.
    koppelVakjes(false);
    setWindowTitle(Vertaal(u"Eigenschappen"_s) + u' ' + m_database.stamboomMap + m_database.naam
                   + m_database.extensie);
    EdtMapMateriaal->setText(Nseigenschappen::MaterialFolder);
    edtVerwantschapGeneraties->setText(QString::number(Nseigenschappen::MaxMainScreen));
    for (int i = 0; i < 4; ++i)
        EdtKestrum[i]->setText(Nseigenschappen::AliasFolder[i]);
    const auto tabel = tabellen();
    const auto boxen = vakjes();
    // Only the value 1 counts as case sensitive; any other value shows an unchecked box. The box
    // of an empty table is disabled.
    for (int i = 0; i < 3; ++i) {
        boxen[i]->setChecked(tabel[i]->hoofdlettergevoelig() == 1);
        boxen[i]->setEnabled(tabel[i]->grootte() > 0);
    }
    koppelVakjes(true);
}

void TDlgEigenschappen::done(int resultaat)
{
    // Must precede the base call: QDialog::done hides the window, after which isVisible would be
    // false and this step would be skipped.
    if (isVisible())
        Vertaaltabel().VertaalComponentTerug(this);
    ClsVensterDialoog::done(resultaat);
}


// Qt has already flipped the box when this runs, so the table is asked for the old setting. Any
// value other than 1 is set to 1 directly. From 1, the table is first checked for double texts,
// and a found pair is shown with the message of that table. The two early returns leave the box as
// clicked; a found pair or an exception falls through to the end, where the box is put back in
// line with the table.
void TDlgEigenschappen::hoofdletterKlik(int index)
{
    ClsBestandMetTekstrecords& tabel = *tabellen()[index];
    QCheckBox* vakje = vakjes()[index];
    try {
        if (tabel.hoofdlettergevoelig() != 1) {
            tabel.zetHoofdlettergevoeligheid(1);
            return;
        }
        QString paar;
        if (!tabel.controleerDubbeleTeksten(paar))
            return;
        ShowInformation(Vertaal(QString::fromUtf16(Dubbelmeldingen[index])) + u" ("_s + paar + u"). "_s
                        + Vertaal(u"Het uitschakelen van de hoofdlettergevoeligheid is nog niet mogelijk"_s));
    } catch (const ClsTabelFout& fout) {
        ToonGelogdeFout(fout.melding());
    } catch (const std::runtime_error& fout) {
        ShowError(QString::fromUtf8(fout.what()));
    }
    // The box shows what the table is now.
    const QSignalBlocker stil(vakje);
    vakje->setChecked(tabel.hoofdlettergevoelig() == 1);
}

// The material row starts browsing from the stored folder, an alias row from the text in its own
// field; both fall back on a place under or at BaseFolder when that is empty. A choice changes
// only the field, and a cancelled one changes nothing.
void TDlgEigenschappen::kiesMap(int index)
{
    QLineEdit* veld = index < 0 ? EdtMapMateriaal : EdtKestrum[static_cast<size_t>(index)];
    QString map;
    if (index < 0)
        map = Nseigenschappen::MaterialFolder.isEmpty() ? Nskestrumfolder::BaseFolder() + u"Materiaal"_s
                                                         : Nseigenschappen::MaterialFolder;
    else
        map = veld->text().isEmpty() ? Nskestrumfolder::BaseFolder() : veld->text();
    if (KiesMap(this, map))
        veld->setText(map);
}

// Used twice: by Execute for the state before the dialog, and by verwerkOK to see whether the case
// settings now differ from it.
TDlgEigenschappen::Beginstand TDlgEigenschappen::neemBeginstand() const
{
    Beginstand stand;
    stand.gewijzigd = m_database.isGewijzigd();
    const auto tabel = tabellen();
    for (size_t i = 0; i < 3; ++i)
        stand.hoofdlettergevoelig[i] = tabel[i]->hoofdlettergevoelig();
    return stand;
}

bool TDlgEigenschappen::verwerkOK(const Beginstand& vooraf)
{
    // The change mark goes back to what it was before the dialog; the steps below raise it again
    // where they store something. A box switched on and off again therefore does not leave the
    // tree marked.
    if (!vooraf.gewijzigd)
        m_database.zetGewijzigd(0);

    // The degree is checked first, so that a typing error stores nothing at all.
    bool isGetal = false;
    const QString graadtekst = edtVerwantschapGeneraties->text().trimmed();
    // " 16 " is trimmed and accepted; "12a" and an empty field fail, and false is returned before
    // any folder is made.
    const int graad = graadtekst.toInt(&isGetal);
    if (!isGetal) {
        ShowError(u"'"_s + graadtekst + u"' "_s + Vertaal(u"is geen geldig geheel getal"_s));
        return false;
    }

    bool gewijzigd = false;
    try {
        // Works on a copy, so that the material folder and the recent one change together, and
        // only after the new folder could be made.
        QString materiaal = Nseigenschappen::MaterialFolder;
        if (!neemMapOver(EdtMapMateriaal->text(), materiaal, gewijzigd))
            return false;
        if (materiaal != Nseigenschappen::MaterialFolder) {
            Nseigenschappen::MaterialFolder = materiaal;
            Nseigenschappen::RecentMaterialFolder = materiaal;
        }
        // AliasFolder[i] goes in by reference and is stored immediately. The mark is therefore set
        // before the failure is looked at: if the first row is stored and the second folder cannot
        // be made, the first stays and the tree is already marked as changed.
        for (size_t i = 0; i < 4; ++i) {
            const bool gelukt = neemMapOver(EdtKestrum[i]->text(), Nseigenschappen::AliasFolder[i], gewijzigd);
            if (gewijzigd)
                m_database.gewijzigd = true;
            if (!gelukt)
                return false;
        }
        if (gewijzigd)
            m_database.gewijzigd = true;

        bool graadGewijzigd = false;
        // With 16 stored, typing 80 stores 62 and typing 0 stores 1.
        if (graad != Nseigenschappen::MaxMainScreen) {
            Nseigenschappen::MaxMainScreen = std::clamp(graad, MinimumGraad, MaximumGraad);
            m_database.gewijzigd = true;
            graadGewijzigd = true;
        }

        // The arrays are compared element by element, so one differing table is enough, and the
        // persons are sorted once however many tables differ.
        if (neemBeginstand().hoofdlettergevoelig != vooraf.hoofdlettergevoelig) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_database.sorteerPersonen();
            QApplication::restoreOverrideCursor();
            m_database.gewijzigd = true;
        }
        // False is no sign of failure: folders may have been stored while the degree stayed the
        // same.
        return graadGewijzigd;
    } catch (const ClsTabelFout& fout) {
        ToonGelogdeFout(fout.melding());
        return false;
    } catch (const std::runtime_error& fout) {
        ShowError(QString::fromUtf8(fout.what()));
        return false;
    }
}

// Folders and degree need no undoing, since only the fields held them. Just the tables that differ
// are set back, and the change mark comes last so that it also covers anything the undoing does to
// it.
void TDlgEigenschappen::verwerkAnnuleer(const Beginstand& vooraf)
{
    try {
        const auto tabel = tabellen();
        for (size_t i = 0; i < 3; ++i)
            if (tabel[i]->hoofdlettergevoelig() != vooraf.hoofdlettergevoelig[i])
                tabel[i]->zetHoofdlettergevoeligheid(vooraf.hoofdlettergevoelig[i]);
        if (!vooraf.gewijzigd)
            m_database.zetGewijzigd(0);
    } catch (const ClsTabelFout& fout) {
        ToonGelogdeFout(fout.melding());
    } catch (const std::runtime_error& fout) {
        ShowError(QString::fromUtf8(fout.what()));
    }
}

bool TDlgEigenschappen::Execute()
{
    // Has to be taken before exec, because the case boxes change their tables while the dialog is
    // open.
    const Beginstand vooraf = neemBeginstand();
    if (exec() == QDialog::Accepted)
        return verwerkOK(vooraf);
    verwerkAnnuleer(vooraf);
    return false;
}
