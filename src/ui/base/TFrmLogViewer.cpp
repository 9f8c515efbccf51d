/*
 * Reads a log file into a grid and hides the rows whose level is not ticked. Showing the window
 * picks the program's current log and calls leesBestand(), which fills the grid and ends with
 * zetFilter(). The filter hides rows and removes none, so a changed tick needs no new reading of
 * the file. The ticked menu items are the only store of the filter: their text is built anew each
 * time.
 */
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/TFrmLogViewer.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/NsTekstcodec.h"
#include "platform/widgets/ClsHintLabel.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "util/ClsLog.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

namespace {

// The property that ties a menu item to its level: filteritem() writes it and filtertekst() reads
// it back.
const char* const Niveaueigenschap = "niveau";

// The lines of the log's UTF-16 text (with or without its byte-order mark), split at
// CR LF; a last line without its end counts too.
QStringList regelsVan(const QByteArray& bytes)
{
    // A view on the caller's bytes, so skipping the mark copies nothing; bytes must outlive it.
    QByteArrayView inhoud(bytes);
    if (inhoud.startsWith("\xFF\xFE"))
        inhoud = inhoud.sliced(2);
    const QString tekst = NsTekstcodec::vanUtf16LE(inhoud);
    QStringList regels = tekst.split(QStringLiteral("\r\n"));
    // "a CR LF b CR LF" splits into "a", "b" and an empty part, which is dropped to leave two
    // rows. An empty file gives one empty part and so no rows.
    if (!regels.isEmpty() && regels.last().isEmpty())
        regels.removeLast();
    return regels;
}

} // namespace

TFrmLogViewer::TFrmLogViewer(QWidget* ouder) : QWidget(ouder, Qt::Window)
{
    setObjectName(QStringLiteral("FrmLogViewer"));
    setWindowTitle(QStringLiteral("Log"));
    resize(624, 577);

    PanelTop = new QWidget(this);
    PanelTop->setFixedHeight(41);
    ButtonOpenBestand = new QToolButton(PanelTop);
    ButtonOpenBestand->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    ButtonOpenBestand->move(8, 8);
    ButtonVervers = new QToolButton(PanelTop);
    ButtonVervers->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    ButtonVervers->move(37, 8);
    ButtonFilter = new QToolButton(PanelTop);
    ButtonFilter->setText(QStringLiteral("Filter"));
    ButtonFilter->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ButtonFilter->setPopupMode(QToolButton::InstantPopup);
    ButtonFilter->move(67, 8);

    popFilter = new QMenu(this);
    // Each level must equal the text in the type column exactly, capitals included, because
    // zetFilter() compares whole words. The order of these calls is the order of the words in the
    // filter text.
    mitFilterCorrupt = filteritem(QStringLiteral("Corrupt"), QStringLiteral("CORRUPT"), true);
    mitFilterFout = filteritem(QStringLiteral("Fout"), QStringLiteral("FOUT"), true);
    mitFilterWaarschuwing = filteritem(QStringLiteral("Waarschuwing"), QStringLiteral("WAARSCHUWING"), true);
    mitFilterDebug = filteritem(QStringLiteral("Debug"), QStringLiteral("DEBUG"), false);
    mitFilterInformatie = filteritem(QStringLiteral("Informatie"), QStringLiteral("INFORMATIE"), true);
    mitFilterActie = filteritem(QStringLiteral("Actie"), QStringLiteral("ACTIE"), true);
    // Has to stay the last item. filtertekst() puts a "^" before a word only when text precedes
    // it, so an empty word at the front would vanish as soon as another level followed.
    mitFilterGeen = filteritem(QStringLiteral("Geen"), QString(), true);
    ButtonFilter->setMenu(popFilter);

    grdLogViewer = new ClsHtmlGrid(this);
    grdLogViewer->zetOpmaak(false);
    grdLogViewer->setColumnCount(Kolommen);
    grdLogViewer->setHorizontalHeaderLabels(
        {QStringLiteral("Datum"), QStringLiteral("Tijd"), QStringLiteral("Thread"), QStringLiteral("Type"),
         QStringLiteral("Melding")});
    grdLogViewer->horizontalHeader()->show();
    grdLogViewer->horizontalHeader()->setSectionsMovable(true);
    grdLogViewer->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grdLogViewer->zetStandaardRijhoogte(22);
    grdLogViewer->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLogViewer->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLogViewer->zetAchtergrondkleur(palette().color(QPalette::Base));

    HTMLStatusBar1 = new ClsHtmlStatusbalk(this);
    HTMLStatusBar1->setFixedHeight(33);
    lblFilter = HTMLStatusBar1->paneel(0);

    {
        ClsFormulierbouwer indeling(this, ClsFormulierbouwer::zonderMarges());
        indeling.breedRij({PanelTop}, 0);
        indeling.ruim(grdLogViewer);
        indeling.breedRij({HTMLStatusBar1}, 0);
    }

    connect(ButtonOpenBestand, &QToolButton::clicked, this, &TFrmLogViewer::ButtonOpenBestandClick);
    connect(ButtonVervers, &QToolButton::clicked, this, &TFrmLogViewer::ButtonVerversClick);
}

QAction* TFrmLogViewer::filteritem(const QString& tekst, const QString& niveau, bool aan)
{
    QAction* item = popFilter->addAction(tekst);
    item->setCheckable(true);
    item->setChecked(aan);
    item->setProperty(Niveaueigenschap, niveau);
    // triggered is not emitted by setChecked(), so setting the first state does not run
    // zetFilter() before the grid exists.
    connect(item, &QAction::triggered, this, &TFrmLogViewer::zetFilter);
    return item;
}

void TFrmLogViewer::showEvent(QShowEvent* gebeurtenis)
{
    QWidget::showEvent(gebeurtenis);
    zetKolombreedtes();
    // Every show event returns to the log being written, also when another file had been opened
    // before.
    bestandsnaam = ClsLog::Instantie().Bestandsnaam();
    leesBestand();
}

void TFrmLogViewer::resizeEvent(QResizeEvent* gebeurtenis)
{
    QWidget::resizeEvent(gebeurtenis);
    zetKolombreedtes();
}

void TFrmLogViewer::zetKolombreedtes()
{
    // The first four columns take 340 pixels together and the message gets the rest: a viewport of
    // 604 leaves it 264. At 400 only 60 would be left, so it gets 75 and the columns run past the
    // edge. Widths the user dragged are replaced at each resize and each reading.
    const int breedtes[] = {75, 75, 80, 110};
    int rest = grdLogViewer->viewport()->width();
    for (int kolom = 0; kolom < 4; ++kolom) {
        grdLogViewer->zetKolombreedte(kolom, breedtes[kolom]);
        rest -= breedtes[kolom];
    }
    grdLogViewer->zetKolombreedte(4, std::max(rest, 75));
}

void TFrmLogViewer::leesBestand()
{
    setWindowTitle(QStringLiteral("Log ") + bestandsnaam);
    // Drops the old rows first, so that a short line cannot show cells of the former file. When
    // the file does not exist, bytes stays empty and so does the table.
    grdLogViewer->setRowCount(0);
    QByteArray bytes;
    // Shared reading: the program keeps its own log open for writing, and this must not
    // make it start the log anew.
    if (!bestandsnaam.isEmpty() && Bestandsdiensten().bestaat(bestandsnaam))
        Bestandsdiensten().leesAlles(bestandsnaam, bytes, Openmodus::LezenDeelLezen);
    const QStringList regels = regelsVan(bytes);
    grdLogViewer->beginUpdate();
    grdLogViewer->setRowCount(static_cast<int>(regels.size()));
    for (int rij = 0; rij < regels.size(); ++rij) {
        const QStringView regel(regels[rij]);
        qsizetype begin = 0;
        // Begin may equal the length, which gives a line ending in "|" its last, empty field.
        // "a|b" fills two columns: after "b" begin is 4, past the length of 3, and the loop stops.
        for (int kolom = 0; kolom < Kolommen && begin <= regel.size(); ++kolom) {
            // The last column does not look for a separator: "a|b|c|d|e|f" puts "e|f" in the
            // message.
            qsizetype eind = kolom < Kolommen - 1 ? regel.indexOf(u'|', begin) : -1;
            if (eind < 0)
                eind = regel.size();
            grdLogViewer->zetCel(kolom, rij, regel.sliced(begin, eind - begin).toString());
            begin = eind + 1;
        }
    }
    grdLogViewer->eindUpdate();
    zetKolombreedtes();
    // The ticks have to be applied again, since the rows are new.
    zetFilter();
}

QString TFrmLogViewer::filtertekst() const
{
    QString tekst;
    for (const QAction* item : popFilter->actions()) {
        if (!item->isChecked())
            continue;
        // With "Corrupt" and "Geen" ticked this gives "CORRUPT^", which splits into "CORRUPT" and
        // the empty word.
        if (!tekst.isEmpty())
            tekst += u'^';
        tekst += item->property(Niveaueigenschap).toString();
    }
    return tekst;
}

void TFrmLogViewer::zetFilter()
{
    const QString tekst = filtertekst();
    // The escaping is for the label alone; the comparison below uses the plain text.
    lblFilter->zetTekst(tekst.toHtmlEscaped());
    // With nothing ticked the text is empty, which is the empty word: the rows without a
    // level stay.
    const QStringList woorden = tekst.split(u'^');
    // A type that none of the menu items names is hidden whatever is ticked.
    for (int rij = 0; rij < grdLogViewer->rowCount(); ++rij)
        grdLogViewer->setRowHidden(rij, !woorden.contains(grdLogViewer->cel(3, rij)));
}

void TFrmLogViewer::ButtonOpenBestandClick()
{
    const QString gekozen = QFileDialog::getOpenFileName(this, QString(), QFileInfo(bestandsnaam).absolutePath(),
                                                         QStringLiteral("Logbestand (*.log)"));
    // Cancelling gives an empty name; the file shown and its rows stay as they are.
    if (gekozen.isEmpty())
        return;
    bestandsnaam = gekozen;
    leesBestand();
}

void TFrmLogViewer::ButtonVerversClick()
{
    leesBestand();
}
