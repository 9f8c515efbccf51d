/*
 * Asks for the file to import notes from and accepts it only when its name passes the check and
 * the file exists. Typed text and a file picked by browsing both land in the edit field. OK runs
 * that field through Genormaliseerd, puts the result in importbestand and tests it, staying open
 * with a message when a test fails. The caller runs exec() and then reads importbestand.
 */
#include "ui/media/TDlgAantekeningImport.h"

#include "ui/base/ClsFormulierbouwer.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Bestandsnamen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Vertaal.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

TDlgAantekeningImport::TDlgAantekeningImport(QObject* eigenaar) : ClsVensterDialoog(eigenaar)
{
    setObjectName(u"DlgAantekeningImport"_s);
    setWindowTitle(Vertaal(u"Aantekeningen importeren"_s));
    ClsFormulierbouwer b(this);
    LblWaarschuwing = b.vetLabel(Vertaal(u"Let op: de aantekeningen in het huidige bestand worden overschreven"_s));
    LblWaarschuwing->setObjectName(u"LblWaarschuwing"_s);
    b.voeg(LblWaarschuwing, 0);
    b.afstand(8);
    LblKoptekst = b.kop(Vertaal(u"Geef de locatie van het importbestand"_s), "LblKoptekst");
    edtImportbestand = NsFormulier::invoerveld(this, "edtImportbestand");
    edtImportbestand->setMinimumWidth(360);
    butImportbestand = NsFormulier::knop(this, "butImportbestand", u"…"_s);
    butImportbestand->setToolTip(Vertaal(u"Bladeren"_s));
    b.breedRij({edtImportbestand, butImportbestand});
    OKKnop = NsFormulier::drukknop(this, "OKKnop", Vertaal(u"OK"_s));
    AnnuleerKnop = NsFormulier::drukknop(this, "AnnuleerKnop", Vertaal(u"Annuleer"_s));
    OKKnop->setDefault(true);
    b.knoppen({OKKnop, AnnuleerKnop});
    Construeer();
    connect(butImportbestand, &QToolButton::clicked, this, &TDlgAantekeningImport::butImportbestandClick);
    connect(OKKnop, &QPushButton::clicked, this, &TDlgAantekeningImport::OKKnopClick);
    connect(AnnuleerKnop, &QPushButton::clicked, this, &QDialog::reject);
}

// Blank text gives an empty name, which OKKnopClick refuses. Otherwise the last extension is
// replaced by ".kstf", whatever it was: "boom" and "boom.txt" both end as "boom.kstf", while
// "a.b.kstf" keeps "a.b" as its base.
QString TDlgAantekeningImport::Genormaliseerd(const QString& tekst)
{
    if (tekst.trimmed().isEmpty())
        return QString();
    QString pad = VolledigPad(tekst.trimmed());
    // With a slash left at the end QFileInfo would see an empty file name: "/map/boom/" has to
    // become "/map/boom" first. The size test leaves a lone "/" alone.
    while (pad.size() > 1 && pad.endsWith(u'/'))
        pad.chop(1);
    const QFileInfo info(pad);
    const QString naam = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return QDir::cleanPath(info.path() + u'/' + naam + u".kstf"_s);
}

void TDlgAantekeningImport::butImportbestandClick()
{
    // Browsing starts in the folder of the name last taken by OK; before that the map is empty and
    // Qt picks the folder.
    const QString map = importbestand.isEmpty() ? QString() : QFileInfo(importbestand).path();
    const QString gekozen = QFileDialog::getOpenFileName(this, Vertaal(u"Aantekeningen importeren"_s), map,
                                                         u"Kestrum (*.kstf)"_s);
    if (gekozen.isEmpty())
        return;
    const QFileInfo info(gekozen);
    edtImportbestand->setText(info.path() + u'/' + info.completeBaseName() + u'.' + info.suffix().toLower());
}

void TDlgAantekeningImport::OKKnopClick()
{
    // Filled before the checks run, so a caller may use importbestand only after exec() answers
    // Accepted.
    importbestand = Genormaliseerd(edtImportbestand->text());
    edtImportbestand->setText(importbestand);
    if (importbestand.isEmpty() || !Bestandsnaamcontrole(importbestand)) {
        ShowError(Vertaal(u"Bestandsnaam ontbreekt of is onjuist"_s));
        return;
    }
    if (!IsBestand(importbestand)) {
        ShowError(Vertaal(u"Bestand bestaat niet"_s));
        return;
    }
    accept();
}
