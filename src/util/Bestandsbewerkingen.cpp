/*
 * Does the program's file and folder work through the object that Bestandsdiensten() returns, and
 * adds the rules around it: logging, link handling, splitting of paths and Dutch error texts. The
 * folder walks list one folder with zoekInMap, build the child paths with binnen and call
 * themselves for subfolders; copying and setting attributes stop at the first failure, while
 * emptying a folder goes on. An error number is either passed in by the caller or read from
 * laatsteFout right after the call that failed. The message functions leave the errors they do not
 * word themselves to SchrijffoutOorzaak.
 */
#include "util/Bestandsbewerkingen.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsDiensten.h"
#include "platform/ClsZipArchief.h"
#include "util/BestandenOpenen.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <limits>

namespace {

bool isScheiding(QChar c)
{
    return c == u'/' || c == u'\\';
}

bool heeftStationsletter(const QString& pad)
{
    return pad.size() >= 2 && pad[1] == u':' && pad[0].isLetter();
}

qsizetype laatsteScheiding(const QString& pad)
{
    return std::max(pad.lastIndexOf(u'/'), pad.lastIndexOf(u'\\'));
}

// The last separator, or the colon of a drive letter ("C:naam"). A colon elsewhere is
// part of a name here.
qsizetype laatsteScheidingOfStation(const QString& pad)
{
    const qsizetype i = laatsteScheiding(pad);
    // "C:naam" gives 1, "C:/a/b" gives 4 and "naam" gives -1. Callers add 1 and cut there, so
    // without any separator the folder part is empty and the name is the whole text.
    if (i < 0 && heeftStationsletter(pad))
        return 1;
    return i;
}

QString binnen(const QString& map, const QString& naam)
{
    // With an empty name this gives the folder with its closing separator, which KopieerMap uses
    // as a prefix to compare with.
    if (!map.isEmpty() && isScheiding(map.back()))
        return map + naam;
    return map + u'/' + naam;
}

QString zonderSlotscheiding(QString pad)
{
    // The size test keeps the root "/" from becoming an empty text.
    while (pad.size() > 1 && isScheiding(pad.back()))
        pad.chop(1);
    return pad;
}

bool isPuntnaam(const QString& naam)
{
    // The recursive walks must skip these names: following "." would walk the same folder without
    // end.
    return naam == u"." || naam == u"..";
}

// The extension in lower case with its dot; empty when the name has none.
QString extensie(const QString& naam)
{
    // "foto.JPG" gives ".jpg", "a.tar.gz" gives ".gz", and a name that is only ".ksx" counts as an
    // extension whole.
    const qsizetype punt = naam.lastIndexOf(u'.');
    return punt < 0 ? QString() : naam.mid(punt).toLower();
}

QString attribuutWoorden(uint32_t attributen)
{
    struct Woord {
        uint32_t bit;
        const char16_t* tekst;
    };
    static constexpr Woord woorden[] = {
        {Bestandsattribuut::Normaal, u"lezen-schrijven "},
        {Bestandsattribuut::AlleenLezen, u"alleen-lezen "},
        {Bestandsattribuut::Archief, u"archief "},
        {Bestandsattribuut::Verborgen, u"verborgen "},
        {Bestandsattribuut::Offline, u"offline "},
        {Bestandsattribuut::Systeem, u"system "},
        {Bestandsattribuut::Tijdelijk, u"tijdelijk "},
    };
    QString tekst;
    // Each word carries its own closing space, so several set bits join up without further
    // separators; bits outside the table are left out of the text.
    for (const Woord& w : woorden)
        if (attributen & w.bit)
            tekst += QString::fromUtf16(w.tekst);
    return tekst;
}

bool pakStamboom(bool inpakken, ClsDatabase* database, const QString& bron,
                 const QString& stamboomNaam, const QString& doel)
{
    // The source and target swap kinds with the direction: packing goes from a folder to a file,
    // unpacking from a file to a folder. Without an installed packer the call is logged and fails.
    const Stamboompakker pakker = Diensten()->stamboompakker;
    if (!pakker) {
        ClsLog::Instantie().Fout(QStringLiteral("Stamboom ") + stamboomNaam
                                 + (inpakken ? QStringLiteral(" kan niet ingepakt worden: er is geen voortgangsvenster")
                                             : QStringLiteral(" kan niet uitgepakt worden: er is geen voortgangsvenster")));
        return false;
    }
    return pakker(inpakken, database, bron, stamboomNaam, doel);
}

} // namespace

bool ZetBestandAttribuut(const QString& pad, uint32_t attributen)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // A path whose attributes cannot be had counts as done. KopieerBestand relies on this, because
    // its target need not exist yet.
    if (!diensten.attributen(pad))
        return true;
    const QString tekst = QStringLiteral("Zet attribuut ") + pad + QStringLiteral(" op ") + attribuutWoorden(attributen);
    if (diensten.zetAttributen(pad, attributen)) {
        ClsLog::Instantie().Debug(tekst);
        return true;
    }
    // Taken before the log is written, so that the number still belongs to the call that failed.
    const int fout = diensten.laatsteFout();
    ClsLog::Instantie().Fout(tekst + QStringLiteral(" is niet gelukt (") + QString::number(fout) + u')');
    return false;
}

bool VerwijderBestand(const QString& pad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // Unlinking ignores the file's own permissions (and root ignores them all), so the
    // read-only rule is tested here. A link has no such mark of its own: it is the link
    // that goes, whatever its target is.
    const std::optional<uint32_t> attributen = diensten.attributen(pad);
    // When the attributes cannot be read the file is not taken as read-only, and the removal
    // itself decides the outcome.
    const bool alleenLezen = attributen && (*attributen & Bestandsattribuut::AlleenLezen)
        && !diensten.isSymbolischeLink(pad);
    const bool verwijderd = !alleenLezen && diensten.verwijderBestand(pad);
    if (verwijderd)
        ClsLog::Instantie().Debug(QStringLiteral("Verwijder bestand ") + pad);
    else
        ClsLog::Instantie().Fout(QStringLiteral("Verwijderen bestand ") + pad + QStringLiteral(" is niet gelukt"));
    return verwijderd;
}

bool KopieerBestand(const QString& bron, const QString& doel, bool nietOverschrijven)
{
    // Overwriting a target marked read-only could be refused, so the mark is taken off first. The
    // result is not used: the copy's own result is what the caller gets.
    ZetBestandAttribuut(doel, Bestandsattribuut::Normaal);
    return Bestandsdiensten().kopieerBestand(bron, doel, nietOverschrijven);
}



bool MaakBestandAlsNietBestaat(const QString& pad)
{
    // The make itself refuses an existing path: no look before it to fail on its own.
    return Bestandsdiensten().maakLeegBestand(pad);
}

bool HernoemBestand(const QString& oud, const QString& nieuw)
{
    return Bestandsdiensten().hernoem(oud, nieuw);
}

uint64_t BestandsGrootte(const QString& pad)
{
    // 0 stands for an empty file as well as for a size that cannot be had; a caller who must tell
    // them apart needs the optional from the file services.
    return Bestandsdiensten().grootte(pad).value_or(0);
}

int64_t BestandsGrootteInEenheden(const QString& pad)
{
    const uint64_t grootte = BestandsGrootte(pad);
    // 1024 bytes give 1, 1025 give 2 and 0 gives 0. Adding 1 for the remainder cannot overflow,
    // where adding 1023 before the division could.
    return static_cast<int64_t>(grootte / 1024 + (grootte % 1024 != 0 ? 1 : 0));
}

int64_t VrijeSchijfruimte(const QString& map)
{
    if (map.isEmpty())
        return -1;
    const std::optional<uint64_t> ruimte = Bestandsdiensten().vrijeRuimte(map);
    if (!ruimte)
        return -1;
    // A larger unsigned value would turn negative in the cast and could be mistaken for the -1
    // that means unknown.
    return static_cast<int64_t>(std::min<uint64_t>(*ruimte, std::numeric_limits<int64_t>::max()));
}

bool IsBestand(const QString& pad)
{
    return Bestandsdiensten().isBestandZeker(pad).value_or(false);
}

bool IsBestandInGebruik(const QString& pad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // A missing file cannot be opened either, and without this test it would be reported as in
    // use.
    if (!diensten.bestaat(pad))
        return false;
    // The unshared open fails while anyone has the file open or holds its lock. Nothing is
    // locked for a moment here: that would make a taker of the lock fail at that instant.
    const int handle = diensten.open(pad, Openmodus::LezenNietDelen);
    // Any open that fails counts as in use, whatever its error is.
    if (handle < 0)
        return true;
    diensten.sluit(handle);
    return false;
}

bool LeesBegin(const QString& pad, int64_t aantal, QByteArray& inhoud)
{
    // Cleared before anything can fail, so that on false the caller finds no bytes of an earlier
    // read.
    inhoud.clear();
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const int handle = diensten.open(pad, Openmodus::LezenDeelLezen);
    if (handle < 0)
        return false;
    // A negative count is taken as 0. The bytes start out uninitialised, which is why the buffer
    // is cut to the number read before it is handed over.
    QByteArray gelezen(static_cast<qsizetype>(std::max<int64_t>(aantal, 0)), Qt::Uninitialized);
    const int64_t n = diensten.lees(handle, gelezen.data(), gelezen.size());
    // The close stands first in the test, so that the handle is released when the read failed too.
    // A failed close also makes the result false.
    if (!diensten.sluit(handle) || n < 0)
        return false;
    // Asking for 100 bytes of a 40-byte file gives n = 40, and the array shrinks to those 40.
    gelezen.resize(static_cast<qsizetype>(n));
    inhoud = std::move(gelezen);
    return true;
}

QList<ClsMapItem> MapInhoud(const QString& map, Mapvolgorde volgorde, bool verborgen)
{
    QList<ClsMapItem> items = Bestandsdiensten().lijstMap(map);
    if (!verborgen)
        items.removeIf([](const ClsMapItem& item) { return item.naam.startsWith(u'.'); });
    if (volgorde == Mapvolgorde::Ongesorteerd)
        return items;
    const Qt::CaseSensitivity hoofdletters =
        volgorde == Mapvolgorde::NaamZonderHoofdletters ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Names equal but for case keep one fixed order between them.
    std::sort(items.begin(), items.end(), [hoofdletters](const ClsMapItem& a, const ClsMapItem& b) {
        const int verschil = a.naam.compare(b.naam, hoofdletters);
        // std::sort does not keep equal items in their listed order. Ignoring case, "a" and "A"
        // compare equal, and the plain comparison then puts "A" first each time.
        return verschil != 0 ? verschil < 0 : a.naam < b.naam;
    });
    return items;
}

bool KopieerMap(const QString& bron, const QString& doel)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // A copy into its own subfolder would find itself and grow without end.
    const QString volledigeBron = zonderSlotscheiding(diensten.volledigPad(bron));
    const QString volledigDoel = zonderSlotscheiding(diensten.volledigPad(doel));
    // The prefix is compared with its closing separator: from "/a/b" a copy to "/a/b/c" is
    // refused, while "/a/bc" is another folder and passes.
    if (!volledigeBron.isEmpty()
        && (volledigDoel == volledigeBron || volledigDoel.startsWith(binnen(volledigeBron, QString()))))
        return false;
    // A target folder that exists is used as it is, so the copy is merged into it and files of the
    // same name are overwritten.
    if (!diensten.isMap(doel) && !diensten.maakMap(doel))
        return false;
    for (const ClsMapItem& item : diensten.zoekInMap(bron, QStringLiteral("*"))) {
        // Links are left out of the copy, and leaving one out is no failure.
        if (isPuntnaam(item.naam) || item.isSymbolischeLink)
            continue;
        const QString van = binnen(bron, item.naam);
        const QString naar = binnen(doel, item.naam);
        const bool gelukt = item.isMap ? KopieerMap(van, naar) : KopieerBestand(van, naar, false);
        // What was copied up to here stays in the target; nothing is rolled back.
        if (!gelukt)
            return false;
    }
    return true;
}

bool IsMapInGebruik(const QString& map)
{
    // Stops at the first file in use. A folder that lists no entries counts as not in use.
    for (const ClsMapItem& item : Bestandsdiensten().zoekInMap(map, QStringLiteral("*"))) {
        if (isPuntnaam(item.naam) || item.isSymbolischeLink)
            continue;
        const QString pad = binnen(map, item.naam);
        if (item.isMap ? IsMapInGebruik(pad) : IsBestandInGebruik(pad))
            return true;
    }
    return false;
}

namespace {

bool wandelDoorInhoud(const QString& map, uint32_t attributen, const QList<ClsMapItem>& inhoud)
{
    // The listing covers this folder only. For a subfolder the walk goes back through
    // WandelDoorMap, which sets the attributes of that folder and then lists it afresh.
    for (const ClsMapItem& item : inhoud) {
        // Setting the attributes of a link would change its target, wherever that lies.
        if (isPuntnaam(item.naam) || item.isSymbolischeLink)
            continue;
        // A save marks every working file read-only: one that reads as asked already is left
        // alone, so that the walk costs the files the save changed, not three calls each.
        if (!item.isMap && item.attributen == attributen)
            continue;
        const QString pad = binnen(map, item.naam);
        const bool gelukt = item.isMap ? WandelDoorMap(pad, attributen) : ZetBestandAttribuut(pad, attributen);
        if (!gelukt)
            return false;
    }
    return true;
}

} // namespace

bool WandelDoorMap(const QString& map, uint32_t attributen)
{
    // The folder itself comes before its contents are listed, and when it fails nothing inside it
    // is touched.
    if (!ZetBestandAttribuut(zonderSlotscheiding(map), attributen))
        return false;
    return wandelDoorInhoud(map, attributen, Bestandsdiensten().zoekInMap(map, QStringLiteral("*")));
}

bool WandelDoorMap(const QString& map, uint32_t attributen, const QList<ClsMapItem>& inhoud)
{
    return ZetBestandAttribuut(zonderSlotscheiding(map), attributen) && wandelDoorInhoud(map, attributen, inhoud);
}

void VerwijderBestandenUitMap(const QString& map, bool alleenBestanden, QStringList behouden)
{
    if (Nskestrum::DebugLogging) {
        QString tekst = QStringLiteral("Verwijder ") + (alleenBestanden ? QStringLiteral("bestanden uit ") : QString())
            + QStringLiteral("map ") + map;
        if (!behouden.isEmpty())
            tekst += QStringLiteral(" behalve ") + behouden.join(QStringLiteral(", "));
        ClsLog::Instantie().Schrijf(tekst);
    }
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // A folder given as a link is emptied no more than a link met on the way.
    if (diensten.isSymbolischeLink(zonderSlotscheiding(map))) {
        if (!alleenBestanden)
            diensten.verwijderBestand(zonderSlotscheiding(map));
        return;
    }
    // VerwijderBestand refuses files marked read-only, so the marks must be taken off before the
    // loop. The result is not used: files that are still refused are logged one by one below.
    WandelDoorMap(map, Bestandsattribuut::Normaal);
    // A failed removal does not end the loop; the other entries are still tried. The extensions to
    // keep are compared in lower case, so ".ksx" in the list also keeps "STAM.KSX".
    for (const ClsMapItem& item : diensten.zoekInMap(map, QStringLiteral("*"))) {
        if (isPuntnaam(item.naam))
            continue;
        const QString pad = binnen(map, item.naam);
        // A link, also one to a folder, is removed itself; what it points to stays.
        if (item.isMap && !item.isSymbolischeLink)
            VerwijderBestandenUitMap(pad, alleenBestanden, behouden);
        else if (!behouden.contains(extensie(item.naam)))
            VerwijderBestand(pad);
    }
    // Comes last, as the folder has to be empty by then. Subfolders have gone through the same
    // step inside their own call, deepest first.
    if (!alleenBestanden)
        diensten.verwijderLegeMap(map);
}

bool KiesMap(QObject* eigenaar, QString& map)
{
    // With Shift held the folder is opened instead of chosen, and false tells the caller that no
    // new choice was made.
    if (OpenIfShiftHeld(map))
        return false;
    // map is both the starting folder and the answer. The current folder is filled in before the
    // chooser runs, so callers must go by the result and not by a changed map.
    if (map.isEmpty())
        map = Bestandsdiensten().huidigeMap();
    const Mapkiezer kiezer = Diensten()->mapkiezer;
    if (!kiezer) {
        ClsLog::Instantie().Fout(QStringLiteral("Kiezen van een map is niet mogelijk: er is geen keuzevenster"));
        return false;
    }
    return kiezer(eigenaar, Vertaal(QStringLiteral("Selecteer map")),
                  Vertaal(QStringLiteral("Selecteer of maak de gewenste map")), map);
}

QString NormaliseerPad(const QString& pad)
{
    QString uit = pad;
    uit.replace(u'\\', u'/');
    return uit;
}

QString BestandsnaamUitPad(const QString& pad)
{
    const QString genormaliseerd = NormaliseerPad(pad);
    // "C:\stam\a.txt" becomes "C:/stam/a.txt" with its last separator at 7, so the name starts at
    // 8: "a.txt". MapUitPad cuts at the same place and gives "C:/stam/", so the two parts together
    // are the whole normalised path.
    return genormaliseerd.mid(laatsteScheidingOfStation(genormaliseerd) + 1);
}

QString MapUitPad(const QString& pad)
{
    const QString genormaliseerd = NormaliseerPad(pad);
    return genormaliseerd.left(laatsteScheidingOfStation(genormaliseerd) + 1);
}

QString MapVanSysteempad(const QString& pad) { return pad.left(pad.lastIndexOf(u'/') + 1); }

// For "map/a\b" this gives "a\b", where BestandsnaamUitPad would give "b".
QString NaamVanSysteempad(const QString& pad) { return pad.mid(pad.lastIndexOf(u'/') + 1); }

// Gives the folder above the path, with its closing separator: both "/a/b/" and "/a/b" give "/a/".
// One closing separator is dropped first, as otherwise "/a/b/" would give itself back. For "/" and
// for a bare name the result is empty.
QString PadZonderSlash(const QString& pad)
{
    QString p = pad;
    if (!p.isEmpty() && isScheiding(p.back()))
        p.chop(1);
    const qsizetype i = laatsteScheiding(p);
    return i < 0 ? QString() : p.left(i + 1);
}

QString NormaliseerMapnaam(const QString& naam)
{
    const qsizetype punt = naam.lastIndexOf(u'.');
    // Cuts off the last extension only: "a.b.ksx" gives "a.b". A name that ends in a dot, or has
    // none, stays as it is.
    if (punt < 0 || punt == naam.size() - 1)
        return naam;
    return naam.left(punt);
}

QString VolledigPad(const QString& pad)
{
    // These three forms count as complete and come back unchanged, "C:naam" among them. Otherwise
    // the current folder is put in front as text; "." and ".." parts are not worked out.
    if (pad.startsWith(u'/') || heeftStationsletter(pad) || pad.startsWith(u"\\\\"))
        return pad;
    return binnen(Bestandsdiensten().huidigeMap(), pad);
}

// Finds the paths by their drive colons. In "C:\a D:\b" the colons are at 1 and 6, so the path
// starts at 0 and has length 6 - 1 - 0 - 1 = 4: "C:\a". With one colon the text from the drive
// letter to the end is returned, and without a colon the result is empty.
QString EerstePadUitTekst(const QString& tekst)
{
    const qsizetype eerste = tekst.indexOf(u':');
    if (eerste < 0)
        return {};
    const qsizetype begin = std::max<qsizetype>(eerste - 1, 0);
    const qsizetype tweede = tekst.indexOf(u':', eerste + 1);
    if (tweede < 0)
        return tekst.mid(begin);
    // Up to the drive letter of the second path, without the separator before it.
    const qsizetype lengte = tweede - 1 - begin - 1;
    // Two colons next to each other, as in "C::", leave a length of 0. A negative length must not
    // reach mid, which would take it as everything up to the end.
    if (lengte <= 0)
        return {};
    return tekst.mid(begin, lengte).trimmed();
}

QString BestandNietTeOpenenMelding(const QString& pad, const QString& omschrijving, const QString& map, int fout)
{
    QString melding = Vertaal(QStringLiteral("Het bestand")) + u' ';
    if (omschrijving.isEmpty())
        melding += pad + u' ';
    else
        melding += omschrijving + QStringLiteral(" (") + pad + QStringLiteral(") ");
    // ENOTDIR means that a part of the path before the last is no folder, so for the user the file
    // does not exist either.
    if (fout == ENOENT || fout == ENOTDIR)
        return melding + Vertaal(QStringLiteral("bestaat niet."));
    if (fout == EBUSY) {
        melding += Vertaal(QStringLiteral("wordt door een ander proces gebruikt."));
        if (!map.isEmpty())
            melding += QStringLiteral("\r\n\r\n")
                + Vertaal(QStringLiteral("Schakel automatische backup- en synchronisatieprocessen uit voor de map"))
                + u' ' + map;
        return melding;
    }
    // Reading is what a refused permission denies here, not writing.
    if (fout == EACCES || fout == EPERM)
        return melding + Vertaal(QStringLiteral("kan niet geopend worden: er is geen toestemming voor")) + u'.';
    // The errors with a wording of their own must be dealt with above: SchrijffoutOorzaak words a
    // refused permission as a refusal to write in the folder.
    return melding + Vertaal(QStringLiteral("kan niet geopend worden: ")) + SchrijffoutOorzaak(fout, map) + u'.';
}

QString ArchieffoutOorzaak(const ClsZipArchief& zip)
{
    const ClsZipArchief::Bestandsfout& fout = zip.bestandsfout();
    // Number 0 means that no file call failed, so the archive's own text is the cause.
    if (fout.nummer == 0)
        return zip.foutTekst();
    const QString bestand = Vertaal(QStringLiteral("het bestand ")) + fout.pad;
    // The folder is cut off with the system form of the split, so that a backslash in a file name
    // stays part of the name.
    if (fout.schrijven)
        return bestand + Vertaal(QStringLiteral(" kan niet worden geschreven: ")) + SchrijffoutOorzaak(fout.nummer, MapVanSysteempad(fout.pad));
    QString oorzaak;
    if (fout.nummer == ENOENT || fout.nummer == ENOTDIR)
        oorzaak = Vertaal(QStringLiteral("het bestaat niet"));
    else if (fout.nummer == EACCES || fout.nummer == EPERM)
        oorzaak = Vertaal(QStringLiteral("er is geen toestemming voor"));   // reading is what is refused
    else
        oorzaak = SchrijffoutOorzaak(fout.nummer, MapVanSysteempad(fout.pad));
    return bestand + Vertaal(QStringLiteral(" kan niet worden gelezen: ")) + oorzaak;
}

bool IsSchijfVol(int fout) { return fout == ENOSPC || fout == EDQUOT; }

// Decides in both forms of SchrijffoutOorzaak whether a folder is named, so a number added here
// changes those messages too.
bool IsSchrijfverbod(int fout) { return fout == EACCES || fout == EPERM || fout == EROFS; }

bool IsPadTeLang(int fout) { return fout == ENAMETOOLONG; }

QString SchrijffoutOorzaak(int fout, const QStringList& mappen)
{
    // Other errors do not depend on which folder refused. value(0) gives an empty text for an
    // empty list, where front() may not be called.
    if (!IsSchrijfverbod(fout) || mappen.size() < 2)
        return SchrijffoutOorzaak(fout, mappen.value(0));
    // Asked only now that a write was refused; the asking leaves the error as it was.
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // The questions below can change the last error, so it is kept here and put back after the
    // loop for a caller who still wants to read it.
    const int vorige = diensten.laatsteFout();
    QString geweigerd = mappen.front();
    for (const QString& map : mappen) {
        // A folder counts only when the answer is a refusal to write; one that fails for another
        // reason, such as not existing, is passed over. With "/werk" writable and "/boom" refused,
        // the message names "/boom".
        if (!diensten.isSchrijfbaar(map) && IsSchrijfverbod(diensten.laatsteFout())) {
            geweigerd = map;
            break;
        }
    }
    diensten.zetLaatsteFout(vorige);
    return SchrijffoutOorzaak(fout, geweigerd);
}

QString SchrijffoutOorzaak(int fout, const QString& map)
{
    if (IsSchijfVol(fout))
        return Vertaal(QStringLiteral("de schijf is vol"));
    if (IsSchrijfverbod(fout)) {
        // The folder whole, as the user can find it, without its closing separator.
        QString pad = VolledigPad(map);
        // For an empty map VolledigPad gives the current folder with a "/" behind it, which goes
        // here; the root keeps its one character.
        while (pad.size() > 1 && (pad.endsWith(u'/') || pad.endsWith(u'\\')))
            pad.chop(1);
        QString tekst = Vertaal(QStringLiteral("er mag niet worden geschreven in de map ")) + pad;
        if (fout == EROFS)
            tekst += Vertaal(QStringLiteral(": de schijf mag alleen worden gelezen"));
        return tekst;
    }
    // The folder itself is not named: its path is what is too long to read.
    if (IsPadTeLang(fout))
        return Vertaal(QStringLiteral("het pad van een bestand in de map is te lang voor het bestandssysteem"));
    // The system's own text is English: the errors a disk gives are named in Dutch.
    if (fout == EIO)
        return Vertaal(QStringLiteral("de schijf gaf een fout (invoer-/uitvoerfout)"));
    if (fout != 0)
        return Vertaal(QStringLiteral("de schijf gaf een fout")) + QStringLiteral(" (") + Vertaal(QStringLiteral("foutnummer "))
               + QString::number(fout) + QStringLiteral(": ") + Bestandsdiensten().foutTekst(fout) + u')';
    // Number 0 is no error and has no cause to name.
    return {};
}

bool PakStamboomIn(ClsDatabase* database, const QString& bronMap, const QString& stamboomNaam,
                   const QString& doelBestand)
{
    return pakStamboom(true, database, bronMap, stamboomNaam, doelBestand);
}

bool PakStamboomUit(ClsDatabase* database, const QString& bronBestand, const QString& stamboomNaam,
                    const QString& doelMap)
{
    return pakStamboom(false, database, bronBestand, stamboomNaam, doelMap);
}

namespace {

// The deepest part of the path that exists, with its links resolved, and the rest as written;
// empty when not even the root resolves.
QString zwakEchtPad(ClsBestandsdiensten& diensten, const QString& pad)
{
    QString bestaand = diensten.volledigPad(pad);
    QString rest;
    for (;;) {
        const QString echt = diensten.echtPad(bestaand);
        // cleanPath also removes the double separator that arises when the part found is the root:
        // "/" and "/x" join as "//x" and become "/x".
        if (!echt.isEmpty())
            return QDir::cleanPath(echt + rest);
        const qsizetype scheiding = bestaand.lastIndexOf(u'/');
        // Every turn takes one part off the end, so the loop ends at the latest when the root
        // fails or no separator is left.
        if (scheiding < 0 || bestaand == u"/")
            return {};
        // Say "/a/link" leads to "/b" and "nieuw.txt" is not there yet. The first turn fails on
        // "/a/link/nieuw.txt" and moves "/nieuw.txt" into rest; the second resolves "/a/link", and
        // the result is "/b/nieuw.txt".
        rest = bestaand.mid(scheiding) + rest;
        bestaand = scheiding == 0 ? QStringLiteral("/") : bestaand.left(scheiding);
    }
}

}

bool IsZelfdeBestand(const QString& a, const QString& b)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString pa = NormaliseerPad(a);
    const QString pb = NormaliseerPad(b);
    const std::optional<ClsBestandsidentiteit> ia = diensten.identiteit(pa);
    const std::optional<ClsBestandsidentiteit> ib = diensten.identiteit(pb);
    // Only when both paths have an identity does it decide. If one is missing, as with a file
    // still to be written, the resolved paths are compared instead.
    if (ia && ib)
        return ia->isZelfde(*ib);
    const QString ca = zwakEchtPad(diensten, pa);
    const QString cb = zwakEchtPad(diensten, pb);
    // Here the texts are compared as the caller gave them, with their backslashes, and not in
    // normalised form.
    if (ca.isEmpty() || cb.isEmpty())
        return a == b;
    return ca == cb;
}
