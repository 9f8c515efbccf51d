/*
 * Sorts the offered entries into those that can be installed here and those that are merely named,
 * shows both as HTML, and runs the installation. The first showEvent calls vulMemo, which fills
 * InstallatieLijst; ButBijwerkenClick hands that list to the plug-in thread, waits for it, and
 * then reads the outcome from the installatiefout of its entries. PluginLijst is a reference to
 * the caller's list, which therefore has to outlive the dialog. In bonus mode the first entry of
 * the list is the one that counts.
 */
#include "ui/plugins/TDlgAutoUpdate.h"

#include "dates/ClsDatum.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/NsShell.h"
#include "platform/widgets/NsKleuren.h"
#include "plugins/ClsPluginCallback.h"
#include "plugins/ClsThreadOndersteuningPlugin.h"
#include "plugins/NsPakketinstallatie.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/TFrmVoortgangsbalk.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/ClsPlugin.h"
#include "util/ClsProgrammaVersie.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>

using namespace Qt::StringLiterals;

QString TDlgAutoUpdate::Downloadadres = u"https://www.kestrum.nl/download/"_s;
QString TDlgAutoUpdate::Bonuspakketadres = u"https://www.kestrum.nl/site/files/downloads/bonus.zip"_s;
QString TDlgAutoUpdate::Bonusbeschrijvingsadres = u"https://www.kestrum.nl/site/files/downloads/bonus.kplg"_s;

// A slash is added when pluginmap lacks one, so "/a" and "/a/" both give "/a/Bonus rapporten". No
// digest is set here: until sha256 is filled from the published description, IsInstalleerbaar
// refuses this entry.
ClsPlugin TDlgAutoUpdate::Bonuspakket(const QString& pluginmap)
{
    ClsPlugin bonus(u"Bonus rapporten"_s, (pluginmap.endsWith(u'/') ? pluginmap : pluginmap + u'/') + u"Bonus rapporten"_s);
    bonus.type = 3;
    bonus.download = Bonuspakketadres;
    bonus.versionfile = Bonusbeschrijvingsadres;
    bonus.checkautoupdate = true;
    return bonus;
}

namespace {

QProgressBar* balk(QWidget* ouder, const char* naam)
{
    auto* b = NsFormulier::maak<QProgressBar>(ouder, naam);
    b->setRange(0, 100);
    b->setValue(0);
    b->setTextVisible(false);
    b->setMinimumWidth(100);
    b->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid #808080; border-radius: 0px; }"
                                    "QProgressBar::chunk { background-color: %1; }")
                         .arg(NsKleuren::NaarQColor(TFrmVoortgangsbalk::Balkkleur).name()));
    return b;
}

// The returned function keeps the bare pointer to the bar, so the bar must live as long as the
// callback that holds it.
ClsPluginCallback::Balk naarBalk(QProgressBar* balk)
{
    return [balk](int64_t positie, int64_t maximum) {
        // A bar counts in int; large downloads are shown in kibibytes.
        const int deler = maximum > (int64_t(1) << 30) ? 1024 : 1;
        // The maximum goes first, because QProgressBar ignores a value outside its range. For 3
        // GiB the divisor is 1024 and the maximum becomes 3145728, where the byte count would not
        // fit an int. A maximum of 0 gives Qt's busy indicator.
        balk->setMaximum(int(maximum / deler));
        balk->setValue(int(positie / deler));
    };
}

QString html(const QString& tekst) { return tekst.toHtmlEscaped(); }

// Addresses come from plug-in descriptions, so they are escaped both in the attribute and in the
// text. Anything that does not start with http or https is shown as plain text instead of a link.
QString koppeling(const QString& adres)
{
    if (!adres.startsWith(u"https://"_s, Qt::CaseInsensitive) && !adres.startsWith(u"http://"_s, Qt::CaseInsensitive))
        return html(adres);
    return u"<a href=\""_s + html(adres) + u"\">"_s + html(adres) + u"</a>"_s;
}

} // namespace

TDlgAutoUpdate::TDlgAutoUpdate(QObject* eigenaar, const PluginInfoList& lijst, bool bonusModus)
    : ClsVensterDialoog(eigenaar), PluginLijst(lijst), BonusModus(bonusModus)
{
    setObjectName(u"DlgAutoUpdate"_s);
    setWindowTitle(u"Automatische update"_s);
    resize(477, 520);
    Memo = NsFormulier::maak<QTextBrowser>(this, "Memo");
    // The browser does not follow links itself; the handler below passes web addresses on and
    // drops other schemes.
    Memo->setOpenLinks(false);
    Memo->setMinimumHeight(200);
    connect(Memo, &QTextBrowser::anchorClicked, this, [](const QUrl& adres) {
        if (adres.scheme() == u"https"_s || adres.scheme() == u"http"_s)
            NsShell::open(adres);
    });
    PanelBottom = NsFormulier::maak<QWidget>(this, "PanelBottom");
    ProgressDownload = balk(PanelBottom, "ProgressDownload");
    ProgressUnzip = balk(PanelBottom, "ProgressUnzip");
    ProgressTotal = balk(PanelBottom, "ProgressTotal");
    LabelPluginNaam = NsFormulier::label(PanelBottom, QString(), "LabelPluginNaam");
    {
        ClsFormulierbouwer onder(PanelBottom, {0, 0, 0, 0, 18});
        onder.voeg(NsFormulier::label(PanelBottom, u"Downloaden"_s, "Label1"), 0);
        onder.voeg(ProgressDownload, 0);
        onder.nieuweKolom();
        onder.voeg(NsFormulier::label(PanelBottom, u"Installeren"_s, "Label2"), 0);
        onder.voeg(ProgressUnzip, 0);
    }
    auto* totaal = NsFormulier::maak<QWidget>(this, "PanelTotaal");
    {
        ClsFormulierbouwer t(totaal, {0, 0, 0, 0, 18});
        t.voeg(NsFormulier::label(totaal, u"Totaal"_s, "Label3"), 0);
        t.voeg(ProgressTotal, 0);
        t.voeg(LabelPluginNaam, 0);
    }
    PanelBottom->setVisible(false);
    ButBijwerken = NsFormulier::drukknop(this, "ButBijwerken", u"Installeren"_s);
    ButBijwerken->setDefault(true);
    ButBijwerken->setAutoDefault(true);
    ButAnnuleer = NsFormulier::drukknop(this, "ButAnnuleer", u"Annuleer"_s);
    ClsFormulierbouwer b(this);
    b.ruim(Memo);
    b.voeg(PanelBottom, 0);
    b.voeg(totaal, 0);
    b.knoppen({ButBijwerken, ButAnnuleer});
    totaal->setVisible(false);
    // The row with the total lies outside PanelBottom, so it is shown and hidden around the call,
    // while ButBijwerkenClick does the same for PanelBottom.
    connect(ButBijwerken, &QPushButton::clicked, this, [this, totaal] {
        totaal->setVisible(true);
        ButBijwerkenClick();
        totaal->setVisible(false);
    });
    connect(ButAnnuleer, &QPushButton::clicked, this, [this] { ButAnnuleerClick(); });
    zetVensterkind({.vertalen = true});
    Construeer();
}

// Both conditions must hold. With 2.1 installed and 2.2 published, the entry counts if 2.2 asks
// for at most the running program version; an equal published version does not count.
bool TDlgAutoUpdate::Kwalificeert(const ClsPlugin& plugin)
{
    return plugin.version.kleinerDan(plugin.currentversion)
           && plugin.kestrumversion.kleinerOfGelijk(ClsProgrammaVersie::ditProgramma());
}

// A SHA-256 digest written in hexadecimal has 64 characters. This test looks at the length alone;
// the digest is not compared with a package here.
bool TDlgAutoUpdate::IsInstalleerbaar(const ClsPlugin& plugin)
{
    // The program itself is the system package manager's; its help, its reports and the
    // plug-ins install into the user's folders.
    return plugin.type >= 1 && plugin.type <= 3 && NsPakketinstallatie::IsHttps(plugin.download)
           && plugin.sha256.size() == 64;
}

void TDlgAutoUpdate::showEvent(QShowEvent* gebeurtenis)
{
    ClsVensterDialoog::showEvent(gebeurtenis);
    // A later show event keeps the text and InstallatieLijst as they are; refilling would build
    // the list again from PluginLijst.
    if (m_gevuld)
        return;
    m_gevuld = true;
    vulMemo();
    // The focus comes after vulMemo, which decides whether the button is enabled: Qt gives no
    // focus to a disabled widget.
    ButBijwerken->setFocus();
}

// Refills InstallatieLijst from nothing and builds the text beside it, so that what the user reads
// and what the button installs come from the same pass. Names, versions and addresses are escaped
// before they enter the HTML.
void TDlgAutoUpdate::vulMemo()
{
    InstallatieLijst.clear();
    QString tekst;
    auto alinea = [&tekst](const QString& inhoud) { tekst += u"<p>"_s + inhoud + u"</p>"_s; };
    if (BonusModus) {
        // An empty list is allowed: the warning is still shown, without an offer, and the button
        // is disabled.
        const bool kan = !PluginLijst.isEmpty() && IsInstalleerbaar(PluginLijst.first());
        if (kan)
            InstallatieLijst.append(PluginLijst.first());
        alinea(u"<b>"_s + html(Vertaal(u"LET OP!"_s)) + u"</b>"_s);
        alinea(html(Vertaal(u"De geïnstalleerde bonusrapporten zijn verouderd en kunnen niet meer worden gebruikt."_s)));
        if (kan) {
            alinea(html(Vertaal(u"De nieuwe bonusrapporten kunnen automatisch ingevoegd worden door onderaan dit venster op de knop 'Installeren' te klikken."_s)));
            alinea(html(Vertaal(u"De map met de oude bonusrapporten wordt tijdens de installatie van de nieuwe bonusrapporten automatisch verwijderd."_s)));
        } else if (!PluginLijst.isEmpty()) {
            const ClsPlugin& bonus = PluginLijst.first();
            alinea(html(Vertaal(u"Van dit pakket is geen controlesom gepubliceerd; het wordt niet automatisch geïnstalleerd. Download het van"_s))
                   + u' ' + koppeling(bonus.download.isEmpty() ? bonus.info : bonus.download));
        }
        alinea(u"<b>"_s + html(Vertaal(u"Na installatie zijn de nieuwe bonusrapporten te vinden onder de rubriek 'Overige rapporten'"_s)) + u"</b>"_s);
        Memo->setHtml(tekst);
        ButBijwerken->setEnabled(kan);
        return;
    }
    // Counted in a pass of its own, because the heading above the entries already needs to know
    // whether to use the singular or the plural.
    int aantal = 0;
    for (const ClsPlugin& plugin : PluginLijst)
        aantal += Kwalificeert(plugin) ? 1 : 0;
    if (aantal == 0) {
        Memo->clear();
        return;
    }
    const bool enkel = aantal == 1;
    alinea(u"<b>"_s + html(Vertaal(enkel ? u"Nieuwe versie beschikbaar"_s : u"Nieuwe versies beschikbaar"_s)) + u"</b>"_s);
    alinea(html(Vertaal(enkel ? u"Van het onderstaande onderdeel is een nieuwe versie beschikbaar. Klik op de knop 'Installeren' om de nieuwe versie te installeren."_s
                              : u"Van de onderstaande onderdelen is een nieuwe versie beschikbaar. Klik op de knop 'Installeren' om de nieuwe versies te installeren."_s)));
    alinea(html(Vertaal(u"De installatie kan eventueel ook via menu Help - Versiebeheer uitgevoerd worden."_s)));
    bool programmakop = false;
    bool pluginkop = false;
    QString lijst;
    // Each heading is written once, before the first entry of its kind, so the grouping is right
    // when the plug-ins come last: types 0, 1, 3 give the program heading, two entries, the
    // plug-in heading and one entry.
    for (qsizetype i = 0; i < PluginLijst.size(); ++i) {
        const ClsPlugin& plugin = PluginLijst[i];
        if (!Kwalificeert(plugin))
            continue;
        const bool standaard = plugin.type != 3;
        if (standaard && !programmakop) {
            lijst += u"<p><u>"_s + html(Vertaal(u"Nieuwe versie Kestrum:"_s)) + u"</u></p>"_s;
            programmakop = true;
        } else if (!standaard && !pluginkop) {
            lijst += u"<p><u>"_s + html(Vertaal(u"Nieuwe versie invoegtoepassing:"_s)) + u"</u></p>"_s;
            pluginkop = true;
        }
        QString regel = html(plugin.pluginname) + u": "_s + html(plugin.currentversion.alsKorteTekst());
        if (plugin.type == 0) {
            // Installed and checked by the system's package manager, never replaced from here.
            regel += u"<br>"_s + html(Vertaal(u"Deze versie installeert u via het pakketbeheer van uw systeem, of u downloadt haar van"_s))
                     + u' ' + koppeling(Downloadadres);
        } else if (IsInstalleerbaar(plugin)) {
            // The entry is copied, so the outcome of the installation ends up in InstallatieLijst
            // and leaves PluginLijst as it was.
            InstallatieLijst.append(plugin);
        } else {
            // The download address is preferred; the information page stands in when the
            // description gives no download.
            regel += u"<br>"_s + html(Vertaal(u"Van dit pakket is geen controlesom gepubliceerd; het wordt niet automatisch geïnstalleerd. Download het van"_s))
                     + u' ' + koppeling(plugin.download.isEmpty() ? plugin.info : plugin.download);
        }
        lijst += u"<ul><li>"_s + regel + u"</li></ul>"_s;
    }
    Memo->setHtml(tekst + lijst);
    // Entries can be listed while none is installable, for instance a lone new program version;
    // the button is then disabled.
    ButBijwerken->setEnabled(!InstallatieLijst.isEmpty());
}

// Runs the whole installation before returning. The two buttons are disabled meanwhile, and the
// dialog ends with accept() even when entries failed, since the failures have been reported by
// then.
void TDlgAutoUpdate::ButBijwerkenClick()
{
    PanelBottom->setVisible(true);
    ButBijwerken->setEnabled(false);
    ButAnnuleer->setEnabled(false);
    // Lets the panel and the disabled buttons be painted before the work starts.
    QApplication::processEvents();
    // The three callbacks are declared outside the block below, so they still exist when the
    // thread object is destroyed.
    ClsPluginCallback download(naarBalk(ProgressDownload));
    ClsPluginCallback unzip(naarBalk(ProgressUnzip));
    ClsPluginCallback totaal(naarBalk(ProgressTotal));
    {
        ClsThreadOndersteuningPlugin ondersteuning;
        if (ondersteuningInstellen)
            ondersteuningInstellen(ondersteuning);
        QLabel* label = LabelPluginNaam;
        ondersteuning.statusLabel = [label](const QString& naam) { label->setText(naam); };
        ondersteuning.Start(&InstallatieLijst, 3, {}, &download, &unzip, &totaal);
        // The outcome may be read only after this wait, because until then the thread works on
        // InstallatieLijst through the pointer it was given.
        ondersteuning.WaitStop();
    }
    PanelBottom->setVisible(false);
    ButAnnuleer->setEnabled(true);
    QString rapport;
    // An empty installatiefout means success. The heading line is added at the first failure, so
    // an empty rapport afterwards means that nothing failed.
    for (const ClsPlugin& plugin : InstallatieLijst) {
        if (plugin.installatiefout.isEmpty())
            continue;
        if (rapport.isEmpty())
            rapport = Vertaal(u"De volgende invoegtoepassingen zijn niet geïnstalleerd:"_s) + u"\r\n"_s;
        rapport += plugin.pluginname + u": "_s + plugin.installatiefout + u"\r\n"_s;
    }
    if (!rapport.isEmpty())
        ShowError(rapport);
    // The outdated bonus reports go only once the new ones are in place; while their folder
    // exists the offer comes back at every start.
    if (BonusModus && !InstallatieLijst.isEmpty() && InstallatieLijst.first().installatiefout.isEmpty()
        && !OudeBonusmap.isEmpty() && Bestandsdiensten().isMap(OudeBonusmap) && !Bestandsdiensten().isSymbolischeLink(OudeBonusmap)) {
        // This point is reached for a real folder; a symbolic link is left alone, so that nothing
        // is deleted in the folder it points to.
        VerwijderBestandenUitMap(OudeBonusmap.endsWith(u'/') ? OudeBonusmap : OudeBonusmap + u'/', false, {});
        ClsLog::Instantie().Schrijf(u"Oude bonusrapporten verwijderd: "_s + OudeBonusmap);
    }
    accept();
}

void TDlgAutoUpdate::ButAnnuleerClick()
{
    // Cancelling stores the day value of tomorrow: the date is set to today and one day is added.
    // The setting is thus left as it was when the dialog ends through the install button.
    ClsDatum vandaag;
    vandaag.Vandaag();
    Nsprogrammasettings::Main.ShowAutoUpdate = int32_t(vandaag.TelDagenOp(1).waarde());
    reject();
}
