// The test tokens: the test block, the approval of a template's output and of a file, the
// test actions and the dumps. Every name a test template gives for a file it deletes or
// writes must be a safe relative path, and however a run ends the block it left open is
// closed with its privacy switches and settings put back.

#include "database/ClsDatabase.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsDiensten.h"
#include "platform/ClsThreadBasis.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "store/ClsPersoonRecord.h"
#include "templates/ClsRapportRegeluitvoer.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonBlokContext.h"
#include "templates/ClsSjabloonPadcontrole.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonPersoonData.h"
#include "templates/NsSjabloonPaden.h"
#include "dates/ClsTijd.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Bestandsnamen.h"
#include "util/Nskestrum.h"
#include "util/Tekstbestand.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// These ids are compared with a call's id and with a parameter's TokenId, and their numeric order
// matters. VoerTestTokenUit sends the whole range from Testshowcale to Testshowholi (625 to 636)
// to testDump, so a new id of 630 would land there as well, while Testaantalgeneraties (639) goes
// on to testActie.
enum : int32_t {
    Testbegi = 605,
    Testend = 606,
    Testappr = 607,
    Testchk = 608,
    Testexecfileclea = 609,
    Testexecfilerepa = 610,
    Testexecfilesave = 611,
    Testexecfilesaveas = 612,
    Testexecgedcexpo = 613,
    Testexecgedcimpo = 614,
    Testfileappr = 615,
    Testgotopers = 616,
    Testprivfiltoff = 618,
    Testprivfilton = 619,
    Testcurrtime = 621,
    Testshowcale = 625,
    Testshowfilestru = 627,
    Testshowscrnstru = 634,
    Testshowholi = 636,
    Testaantalgeneraties = 639,
    Testgedcomversie = 671,
    Testgedcomtussenvoegsel = 672,
    Plugpath = 524,
    Plugkstfpath = 604,
};

// An empty folder stays empty instead of becoming "/", so a caller can still test for a missing
// folder afterwards. "uit" becomes "uit/", and "uit/" stays as it is.
QString metSlash(const QString& map)
{
    return map.isEmpty() || map.endsWith(u'/') ? map : map + u'/';
}

// The folder part of a path, without its last "/" (empty for a bare name).
QString mapDeel(const QString& pad)
{
    const qsizetype i = pad.lastIndexOf(u'/');
    return i < 0 ? QString() : pad.left(i);
}

// An index past the end gives an empty text, so optional parameters can be read without first
// checking the count. A number parameter comes back in decimal, 25 as "25".
QString tekstVan(const ClsSjabloonParameters& p, size_t i)
{
    if (i >= p.size())
        return {};
    return p[i].Soort == ClsSjabloonParameter::SoortGetal ? QString::number(p[i].Getal) : p[i].Tekst;
}

// The text read as a whole decimal number; 0 when it is none.
int32_t geheelGetal(const QString& tekst)
{
    // Spaces around the number are allowed. "12a" and a number too large for an int both give 0,
    // so a caller cannot tell these from a real "0".
    bool goed = false;
    const int32_t n = tekst.trimmed().toInt(&goed, 10);
    return goed ? n : 0;
}

// Throws when the file is missing or unreadable instead of returning an empty text, so a
// comparison never takes an unreadable file for an empty one.
QString leesTekst(const QString& pad)
{
    if (!IsBestand(pad))
        throw std::runtime_error((u"Bestand "_s + pad + u" kan niet worden gelezen."_s).toStdString());
    uint32_t lengte = 0;
    TekstCodering codering = TekstCodering::Ansi;
    const QString tekst = LeesTekstbestand(pad, lengte, codering);
    if (codering == TekstCodering::Onleesbaar)
        throw std::runtime_error((u"Bestand "_s + pad + u" kan niet worden gelezen."_s).toStdString());
    return tekst.isNull() ? QString(u""_s) : tekst;
}

// Takes the path of a file, not of a folder. A bare name needs no folder and gives true; maakMap
// is only reached when the folder does not exist yet.
bool maakMapVan(const QString& pad)
{
    const QString map = mapDeel(pad);
    return map.isEmpty() || Bestandsdiensten().isMap(map) || Bestandsdiensten().maakMap(map);
}

}

ClsSjabloonParser::~ClsSjabloonParser()
{
    // The block is ended only when this parser opened it. geopend belongs to the parser but
    // TestblokActief is shared, so the nested parser of TestSjabloonDraaien, if it began no block
    // itself, leaves the outer block running when it is destroyed.
    m_tikker.GeefTerug();
    // A run that stopped inside its block (an error, a cancel, an exception) leaves no
    // block behind that would make later reports run unfiltered and silent.
    if (m_testblok.geopend && Nskestrum::TestblokActief)
        eindigTestblok();
    // eindigTestblok puts back the privacy state only; the settings kept by bewaarTestinstellingen
    // need this separate call.
    herstelTestinstellingen();
}

// "kaart.v2.kst" gives "kaart.v2". A text without a dot, or with its last dot at the very end,
// comes back unchanged.
QString ClsSjabloonParser::ZonderLaatsteExtensie(const QString& tekst)
{
    const qsizetype punt = tekst.lastIndexOf(u'.');
    if (punt < 0 || punt == tekst.size() - 1)
        return tekst;
    return tekst.left(punt);
}

// Compares the texts as read, not the bytes of the files. Throws when either file cannot be read.
bool ClsSjabloonParser::TekstenGelijk(const QString& a, const QString& b)
{
    return leesTekst(a) == leesTekst(b);
}

void ClsSjabloonParser::bewaarTestinstellingen()
{
    // The first save wins. If MaxMainScreen is 5 and a test sets 10 and then 20, a second save
    // would keep 10 as the value to go back to. The actions call this too, because a nested
    // template can run them inside the outer block without a begin of its own.
    if (m_testblok.instellingenBewaard)
        return;
    m_testblok.instellingenBewaard = true;
    m_testblok.exportVersion = Nsinstellingen::PreferencesGedcom.ExportVersion;
    m_testblok.useSpfx = Nsinstellingen::PreferencesGedcom.UseSpfx;
    m_testblok.maxMainScreen = Nseigenschappen::MaxMainScreen;
}

void ClsSjabloonParser::herstelTestinstellingen()
{
    // The test actions' settings are the test's own: they never reach the user's files.
    if (!m_testblok.instellingenBewaard)
        return;
    // With the flag cleared, a second call changes nothing and a later save starts from the live
    // values again.
    m_testblok.instellingenBewaard = false;
    Nsinstellingen::PreferencesGedcom.ExportVersion = m_testblok.exportVersion;
    Nsinstellingen::PreferencesGedcom.UseSpfx = m_testblok.useSpfx;
    Nseigenschappen::MaxMainScreen = m_testblok.maxMainScreen;
}

void ClsSjabloonParser::beginTestblok()
{
    // A begin inside a running block begins afresh but keeps what the first one found.
    if (!(m_testblok.geopend && Nskestrum::TestblokActief)) {
        // Inside a running block the live values may be the test's own. After Testprivfiltoff the
        // filter is off, and saving it then would leave it off once the block ends.
        m_testblok.privacyfilter = Nsinstellingen::PreferencesPrivacy.Active;
        m_testblok.threadmodus = PrivacyModusPerThread::HuidigeModus();
    }
    bewaarTestinstellingen();
    m_testblok.geopend = true;
    Nskestrum::TestblokActief = true;
    // A repeated begin also returns to the start person, so an earlier Testgotopers does not carry
    // over.
    TestPersoon = static_cast<int32_t>(m_startpersoon);
}

// Puts back both halves of the privacy state: the shared setting and the mode of the calling
// thread. The mode has to go back on the thread that ran beginTestblok.
void ClsSjabloonParser::eindigTestblok()
{
    Nskestrum::TestblokActief = false;
    Nsinstellingen::PreferencesPrivacy.Active = m_testblok.privacyfilter;
    if (m_testblok.geopend)
        PrivacyModusPerThread::ZetHuidigeModus(m_testblok.threadmodus);
    // Cleared last, since the mode above is only put back while this is still set. After this the
    // destructor and voerTestblokUit find no open block and do not end it again.
    m_testblok.geopend = false;
}

int32_t ClsSjabloonParser::voerTestblokUit(Aanroep& a)
{
    // Only a 1 runs the body: a begin that opened the block, or an approval whose texts are equal.
    // Otherwise the body is passed over in the source and nothing in it runs.
    if (VoerTestTokenUit(a) != 1) {
        SlaBlokRestOver(a.bron, a.context, true);
        return -1;
    }
    // The body gets its own copy of the context, so what it changes there does not reach the
    // caller's.
    ClsSjabloonBlokContext kopie = a.context;
    // The body may hold the end token, which closes the block by itself; the check after this call
    // keeps it from being closed a second time.
    VoerBlokUit(a.bron, a.uit, a.persoon, kopie, false);
    // The block interpreter has reached the block's end (or the run ends): the block ends.
    if (m_testblok.geopend && Nskestrum::TestblokActief)
        eindigTestblok();
    return -1;
}

int32_t ClsSjabloonParser::VoerTestTokenUit(Aanroep& a)
{
    // Tested before the check on an open block, because a begin is the one token allowed outside
    // it. With the start switch off, a begin outside a block falls through to the message below.
    if (a.id == Testbegi && StartSchakelaarActief) {
        beginTestblok();
        return 1;
    }
    if (!Nskestrum::TestblokActief) {
        Melding(TokenNaam(a.id) + u" kan alleen binnen _TESTBEGI en _TESTEND gebruikt worden."_s, 1, a.bron,
                a.context);
        return 0;
    }
    // The tests read and copy what the run wrote.
    wachtOpBestanden(a.bron, a.context);
    // The run may have ended during the wait; then no test is carried out and the answer is 0.
    if (beeindigd())
        return 0;
    switch (a.id) {
    case Testend: eindigTestblok(); return 0;
    case Testappr: {
        // The result is taken before the list is cleared, because testGoedkeuren works on a
        // reference to this same list.
        const int32_t r = testGoedkeuren(a);
        a.parameters.clear();
        return r;
    }
    case Testfileappr: {
        const int32_t r = testBestandGoedkeuren(a);
        a.parameters.clear();
        return r;
    }
    default: break;
    }
    if (a.id >= Testshowcale && a.id <= Testshowholi)
        return testDump(a);
    return testActie(a);
}

// Runs a template and compares its output with an approved text, giving 1 when they are equal and
// 0 on a difference or an error. The parameters are a token for the base folder, the template's
// name and, optionally, the names of the test file and the approved file.
int32_t ClsSjabloonParser::testGoedkeuren(Aanroep& a)
{
    const ClsSjabloonParameters& p = a.parameters;
    // Reports the text and gives 0, so "return fout(...)" both explains the failure and ends the
    // approval as not equal.
    const auto fout = [&](const QString& tekst) {
        Melding(tekst, 1, a.bron, a.context);
        return 0;
    };
    // Three is refused because the test name and the approved name are given together or not at
    // all.
    if (p.size() != 2 && p.size() != 4)
        return fout(u"_TESTAPPR heeft twee of vier parameters nodig."_s);
    QString basis;
    QString basisnaam;
    if (p[0].Soort == ClsSjabloonParameter::SoortToken && p[0].TokenId == Plugpath) {
        basis = metSlash(PluginMap);
        basisnaam = u"_PLUGPATH "_s;
    } else if (p[0].Soort == ClsSjabloonParameter::SoortToken && p[0].TokenId == Plugkstfpath) {
        basis = metSlash(SjabloonMap);
        basisnaam = u"_PLUGKSTFPATH "_s;
    } else {
        return fout(u"Eerste parameter in _TESTAPPR moet _PLUGPATH of _PLUGKSTFPATH zijn."_s);
    }
    if (!Bestandsdiensten().isMap(basis))
        return fout(basisnaam + basis + u" bestaat niet."_s);
    GoedkeuringsMap = basis;
    // The names decide what is deleted and written: none of them may leave its folder.
    const QString sjabloonnaam = NsSjabloonPaden::MetSlashes(p[1].Tekst);
    QString testnaam = NsSjabloonPaden::MetSlashes(tekstVan(p, 2));
    QString goedgekeurdnaam = NsSjabloonPaden::MetSlashes(tekstVan(p, 3));
    // With two parameters both texts are empty, and four parameters of which the last two are
    // empty count the same. If only one is empty, nothing is derived and both go through the path
    // check.
    const bool afgeleid = testnaam.isEmpty() && goedgekeurdnaam.isEmpty();
    if (!IsVeiligRelatiefPad(sjabloonnaam) || (!afgeleid && (!IsVeiligRelatiefPad(testnaam)
                                                             || !IsVeiligRelatiefPad(goedgekeurdnaam))))
        return fout(u"_TESTAPPR: alleen relatieve paden toegestaan"_s);
    const QString sjabloonpad = GoedkeuringsMap + sjabloonnaam;
    if (!IsBestand(sjabloonpad))
        return fout(u"Sjabloon "_s + sjabloonpad + u" bestaat niet."_s);
    try {
        if (afgeleid) {
            // "map/kaart.kst" gives "map/kaart.test" and "map/kaart.approved". These follow from
            // the template name checked above, so they are not checked again.
            const QString stam = ZonderLaatsteExtensie(sjabloonnaam);
            testnaam = stam + u".test"_s;
            goedgekeurdnaam = stam + u".approved"_s;
        }
        const QString map = ZorgVoorJobMap();
        if (map.isEmpty())
            return fout(u"Map "_s + RapportMap + u" bestaat niet."_s);
        const QString testpad = map + testnaam;
        const QString goedgekeurdpad = map + goedgekeurdnaam;
        // The two names may lie in different folders. Both folders must exist before anything is
        // deleted or run.
        for (const QString& pad : {testpad, goedgekeurdpad})
            if (!maakMapVan(pad))
                return fout(u"Map "_s + mapDeel(pad) + u" bestaat niet."_s);
        if (afgeleid)
            VerwijderBestandenUitMap(mapDeel(goedgekeurdpad) + u'/', true, {u".approved"_s});
        else if (Bestandsdiensten().bestaat(testpad))
            VerwijderBestand(testpad);
        TestSjabloonDraaien(sjabloonpad, testpad);
        // Without an approved file the fresh output becomes it, so a first run gives 1. Later runs
        // that find the file are measured against that text.
        if (!Bestandsdiensten().bestaat(goedgekeurdpad))
            KopieerBestand(testpad, goedgekeurdpad, true);
        return TekstenGelijk(testpad, goedgekeurdpad) ? 1 : 0;
    } catch (const std::bad_alloc&) {
        // Must stand before the std::exception handler, which would otherwise catch bad_alloc as
        // well.
        return fout(u"onvoldoende geheugen"_s);
    } catch (const std::exception& e) {
        return fout(QString::fromUtf8(e.what()));
    }
}

// Runs the template in a parser of its own, with its output going to testpad and its messages to a
// file beside it. An error during the run ends up in the messages and does not stop the outer run.
void ClsSjabloonParser::TestSjabloonDraaien(const QString& sjabloonpad, const QString& testpad)
{
    // For "kaart.test" the messages go to "kaart.venster".
    const QString berichtpad = ZonderLaatsteExtensie(testpad) + u".venster"_s;
    const QString testmap = metSlash(mapDeel(testpad));
    const QString testbestand = BestandsnaamUitPad(testpad);
    QString meldingen;
    QString uitvoerNaam = testbestand;
    {
        // The messages are collected in a string. The enclosing scope destroys this object before
        // the string is written to the message file below.
        ClsSjabloonBestand berichten(nullptr, &meldingen);
        berichten.Open(false);
        try {
            // Without a tree, or with TestPersoon at 0 or below, the template runs on a default
            // record.
            ClsPersoonRecord persoon;
            if (Stamboom && TestPersoon > 0)
                persoon = Stamboom->leesPersoon(static_cast<uint32_t>(TestPersoon));
            ClsSjabloonBestand sjabloon(nullptr, sjabloonpad, ClsSjabloonBestand::Overschrijven);
            // Caught below, so an unreadable template gives a line in the message file.
            if (sjabloon.Open(true) != ClsSjabloonBestand::OpenGereed)
                throw std::runtime_error((u"het sjabloon "_s + sjabloonpad + u" kan niet worden gelezen"_s).toStdString());
            ClsSjabloonBlokContext context;
            auto sub = std::make_unique<ClsSjabloonParser>();
            // The nested parser shares the outer run's thread, stop flag and tree and uses the
            // same folders, except for the report folder, which becomes that of the test file.
            sub->Draad = Draad;
            sub->Stopvlag = Stopvlag;
            sub->Stamboom = Stamboom;
            sub->StartSchakelaarActief = StartSchakelaarActief;
            sub->PluginMap = PluginMap;
            sub->SjabloonMap = SjabloonMap;
            sub->Uitvoermap = Uitvoermap;
            sub->GedcomExportMap = GedcomExportMap;
            sub->GedcomImportMap = GedcomImportMap;
            sub->JobBibliotheekMap = JobBibliotheekMap;
            sub->ZonderGebruikersbibliotheek = ZonderGebruikersbibliotheek;
            sub->RapportMap = testmap;
            sub->UitvoerNaam = testbestand;
            // A nested run gets only the steps the outer run has left. With a budget of 1000 and
            // 400 used that is 600; with nothing left it is 1, never 0 or a negative number.
            sub->MaximaleStappen = std::max<int64_t>(m_budget - m_runStappen, 1);
            sub->StappenPerPersoon = 0;
            if (sub->Preprocess(sjabloon, berichten, context))
                sub->Run(sjabloon, berichten, persoon);
            // Read after the run, because the template can change its output name while running.
            // The last step of this method needs that name.
            uitvoerNaam = sub->UitvoerNaam;
            // The nested steps count towards the outer run, so a series of tests shares one
            // budget.
            m_runStappen += sub->RunStappen();
        } catch (const std::bad_alloc&) {
            berichten.WriteText(u"Afgebroken met fout: onvoldoende geheugen"_s);
        } catch (const std::exception& e) {
            berichten.WriteText(u"Afgebroken met fout: "_s + QString::fromUtf8(e.what()));
        }
    }
    // The message file is opened as every output file is: inside its folder, no link followed.
    {
        // Declared before the file that is given its address, so it is destroyed after it.
        ClsSjabloonPadcontrole controle;
        ClsSjabloonBestand bestand(nullptr, berichtpad, ClsSjabloonBestand::Overschrijven);
        // The folder limit has to be set before Open, which is the step it must govern.
        bestand.ZetToegestaneMap(testmap, &controle);
        bestand.Open(false);
        bestand.WriteText(meldingen);
        bestand.SluitStream();
    }
    // The template under test chose a name of its own: its output becomes the test file.
    if (!uitvoerNaam.isEmpty() && uitvoerNaam != testbestand && IsVeiligRelatiefPad(uitvoerNaam)
        && Bestandsdiensten().bestaat(testmap + uitvoerNaam)) {
        // An earlier file at testpad makes way for the rename. If the template chose "lijst.txt",
        // that file in the test folder becomes testpad; a name that is empty, unchanged, not
        // relative or without a file leaves testpad as it is.
        if (Bestandsdiensten().bestaat(testpad))
            VerwijderBestand(testpad);
        HernoemBestand(testmap + uitvoerNaam, testpad);
    }
}

// Compares an existing file with its approved text and answers as testGoedkeuren does. A relative
// first name is looked up in the output folder; any other path needs a second name, under which
// the file is copied into the job folder.
int32_t ClsSjabloonParser::testBestandGoedkeuren(Aanroep& a)
{
    const ClsSjabloonParameters& p = a.parameters;
    const auto fout = [&](const QString& tekst) {
        Melding(tekst, 1, a.bron, a.context);
        return 0;
    };
    const QString eerste = NsSjabloonPaden::MetSlashes(tekstVan(p, 0));
    const QString tweede = NsSjabloonPaden::MetSlashes(tekstVan(p, 1));
    QString bron;
    if (IsVeiligRelatiefPad(eerste)) {
        bron = metSlash(Uitvoermap) + eerste;
        if (!IsBestand(bron))
            return fout(u"Bestand "_s + bron + u" bestaat niet."_s);
    } else {
        // Without a second name the approved file would be written next to the given path, outside
        // the run's own folders.
        if (tweede.isEmpty())
            return fout(u"_TESTFILEAPPR: als de eerste parameter geen relatief pad is, moet in de tweede parameter een "
                        "bestandsnaam worden opgegeven."_s);
        // An absolute path is the system's, as it is.
        bron = NsSjabloonPaden::UitSjabloon(tekstVan(p, 0));
        if (!IsBestand(bron))
            return fout(u"Bestand "_s + tekstVan(p, 0) + u" bestaat niet."_s);
    }
    // Without a second name the file is tested where it stands: "boom.ged" gets "boom.approved"
    // beside it.
    QString testpad = bron;
    if (!tweede.isEmpty()) {
        if (!IsVeiligRelatiefPad(tweede))
            return fout(u"_TESTFILEAPPR: alleen relatieve paden toegestaan (2e parameter)"_s);
        const QString map = ZorgVoorJobMap();
        testpad = map + tweede;
        // The empty folder is tested first. testpad would then be the bare second name, and
        // maakMapVan could make a folder relative to the working directory.
        if (map.isEmpty() || !maakMapVan(testpad))
            return fout(u"Map "_s + mapDeel(testpad) + u" bestaat niet."_s);
        // Removed before copying, so that testpad never holds an earlier run's copy when the texts
        // are compared.
        if (Bestandsdiensten().bestaat(testpad))
            VerwijderBestand(testpad);
        if (!KopieerBestand(bron, testpad, false))
            return fout(u"_TESTFILEAPPR: kan bestand niet kopiëren"_s);
    }
    const QString goedgekeurd = ZonderLaatsteExtensie(testpad) + u".approved"_s;
    if (!Bestandsdiensten().bestaat(goedgekeurd))
        KopieerBestand(testpad, goedgekeurd, true);
    return TekstenGelijk(testpad, goedgekeurd) ? 1 : 0;
}

// Each path gives 0, so no action makes voerTestblokUit run a body. A case that ends in "break"
// goes on to the message that the token is not available.
int32_t ClsSjabloonParser::testActie(Aanroep& a)
{
    const QString parameter = tekstVan(a.parameters, 0);
    switch (a.id) {
    case Testchk: return 0;
    case Testexecfilesave:
        if (Stamboom)
            Stamboom->bewaarStamboom();
        return 0;
    case Testgotopers: {
        int32_t n = a.parameters.empty() ? 0 : geheelGetal(parameter);
        // When the text gives 0, the parameter's own number field is used instead. With no
        // parameter at all the person becomes 0, and TestSjabloonDraaien then reads nobody from
        // the tree.
        if (n == 0 && !a.parameters.empty())
            n = a.parameters[0].Getal;
        TestPersoon = n;
        return 0;
    }
    case Testprivfiltoff:
        // The thread's mode and the shared setting are switched together, and eindigTestblok puts
        // both back.
        PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::GeenControle);
        Nsinstellingen::PreferencesPrivacy.Active = false;
        return 0;
    case Testprivfilton:
        PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::Controle);
        Nsinstellingen::PreferencesPrivacy.Active = true;
        return 0;
    // The result travels in a.tijd; the 0 returned is the same as for the other actions.
    case Testcurrtime: a.tijd = ClsTijd::NuWaarde(); return 0;
    case Testaantalgeneraties:
        // The save must come before the change, or the test's own value would be kept as the one
        // to restore.
        bewaarTestinstellingen();
        // An unreadable text counts as 0 and becomes 1; "100" becomes 62.
        Nseigenschappen::MaxMainScreen = std::clamp(geheelGetal(parameter), 1, 62);
        return 0;
    case Testgedcomversie:
        bewaarTestinstellingen();
        // "5.5.1" gives 1 and "7.0" gives 2; any other text, or no parameter, gives 0.
        Nsinstellingen::PreferencesGedcom.ExportVersion = parameter == u"5.5.1"_s ? 1 : parameter == u"7.0"_s ? 2 : 0;
        return 0;
    case Testgedcomtussenvoegsel:
        bewaarTestinstellingen();
        // Only the exact text "Ja" switches this on; "ja" or a missing parameter switches it off.
        Nsinstellingen::PreferencesGedcom.UseSpfx = parameter == u"Ja"_s;
        return 0;
    case Testexecgedcexpo: {
        const QString naam = NsSjabloonPaden::MetSlashes(parameter);
        if (!IsVeiligRelatiefPad(naam)) {
            Melding(u"_TESTEXECGEDCEXPO: alleen relatieve paden toegestaan"_s, 1, a.bron, a.context);
            return 0;
        }
        const QString map = metSlash(Uitvoermap);
        if (map.isEmpty() || !maakMapVan(map + naam)) {
            Melding(u"Map "_s + mapDeel(map + naam) + u" bestaat niet."_s, 1, a.bron, a.context);
            return 0;
        }
        // True means the service did the work or the run was stopped; neither calls for the
        // message that the token is not available.
        if (testdienst(a, map + naam))
            return 0;
        break;
    }
    case Testexecgedcimpo: {
        // Unlike the export, this accepts a path that is not relative, but the file must already
        // exist.
        const QString bestand = NsSjabloonPaden::UitSjabloon(parameter);
        if (!IsBestand(bestand)) {
            Melding(u"Bestand "_s + parameter + u" bestaat niet."_s, 1, a.bron, a.context);
            return 0;
        }
        if (testdienst(a, bestand))
            return 0;
        break;
    }
    case Testexecfilesaveas:
        if (testdienst(a, parameter))
            return 0;
        break;
    case Testexecfileclea:
    case Testexecfilerepa:
        // These two name no file, so the service gets an empty path; the parameters still go along
        // as texts.
        if (testdienst(a, {}))
            return 0;
        break;
    default: break;
    }
    Melding(TokenNaam(a.id) + u" is in deze versie niet beschikbaar."_s, 1, a.bron, a.context);
    return 0;
}

// Hands the token to the service on the main thread. False means that there is no service or that
// it did not handle the token, and the callers then report the token as not available.
bool ClsSjabloonParser::testdienst(Aanroep& a, const QString& bestand)
{
    const Sjabloontestdienst dienst = Diensten()->sjabloontestdienst;
    if (!dienst)
        return false;
    // A stopped run starts no more work on the main window.
    if (gestopt())
        return true;
    QStringList parameters;
    for (size_t i = 0; i < a.parameters.size(); ++i)
        parameters.append(tekstVan(a.parameters, i));
    const QString token = TokenNaam(a.id);
    bool bediend = false;
    QString melding;
    // The main window's objects are the main thread's; the run waits for the action, which
    // reads the tree with this run's privacy answer.
    const int32_t privacy = PrivacyModusPerThread::HuidigeModus();
    ClsThreadBasis::synchroniseer([&] {
        // Puts the main thread's own mode back when the lambda ends, also when the service throws.
        struct Terug {
            int32_t modus = PrivacyModusPerThread::HuidigeModus();
            ~Terug() { PrivacyModusPerThread::ZetHuidigeModus(modus); }
        } terug;
        PrivacyModusPerThread::ZetHuidigeModus(privacy);
        bediend = dienst(token, parameters, bestand, melding);
    });
    // Reported after the call, back on the run's own thread. The service can leave a message
    // whether or not it handled the token.
    if (!melding.isEmpty())
        Melding(melding, 1, a.bron, a.context);
    return bediend;
}

// Has the service write a dump to a file in the output folder. The answer is 0 in every case; a
// failure shows only as a message.
int32_t ClsSjabloonParser::testDump(Aanroep& a)
{
    if (a.id == Testshowfilestru)
        return 0;
    // The dump replaces the file it names: only one inside the run's folder.
    const QString naam = NsSjabloonPaden::MetSlashes(tekstVan(a.parameters, a.id == Testshowscrnstru ? 1 : 0));
    if (!IsVeiligRelatiefPad(naam)) {
        Melding(TokenNaam(a.id) + u": alleen relatieve paden toegestaan"_s, 1, a.bron, a.context);
        return 0;
    }
    // Tested before a folder is made or a file deleted, so without a service an existing dump
    // stays.
    if (!Diensten()->sjabloontestdienst) {
        Melding(TokenNaam(a.id) + u" is in deze versie niet beschikbaar."_s, 1, a.bron, a.context);
        return 0;
    }
    const QString map = metSlash(Uitvoermap);
    const QString bestand = map + naam;
    if (map.isEmpty() || !maakMapVan(bestand)) {
        Melding(u"Map "_s + mapDeel(bestand) + u" bestaat niet."_s, 1, a.bron, a.context);
        return 0;
    }
    // Deleted only after every check has passed, so a file found here afterwards does not come
    // from an earlier run.
    if (Bestandsdiensten().bestaat(bestand))
        VerwijderBestand(bestand);
    // A service exists at this point, so false means that it did not handle this token.
    if (!testdienst(a, bestand))
        Melding(TokenNaam(a.id) + u" is in deze versie niet beschikbaar."_s, 1, a.bron, a.context);
    return 0;
}
