// The tokens about the surroundings of a run: the clock, the record dates of the current
// person, the open tree, the template, the user's own data, the program and the system,
// and the reason why the current person is or is not published.

#include "database/ClsDatabase.h"
#include "dates/ClsDatum.h"
#include "dates/ClsTijd.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsprogrammasettings.h"
#include "settings/PrivacyModusPerThread.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonPersoonData.h"
#include "templates/SjabloonGegevenstokens.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsProgrammaVersie.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;
using namespace SjabloonGegevenstokens;

namespace {

// The paths here are the system's: "/" is the one separator, a backslash part of a name.
qsizetype laatsteScheiding(const QString& pad)
{
    // Gives -1 when there is no "/". The callers add 1 to the result, so mid(0) then keeps the
    // whole text as name and left(0) gives an empty folder.
    return pad.lastIndexOf(u'/');
}

// A folder text with its closing "/".
QString alsMap(QString map)
{
    // A closing "/" that is already there is not doubled: "/a" and "/a/" both give "/a/".
    if (!map.endsWith(u'/'))
        map += u'/';
    return map;
}

}

// Each case fills at most one of a.tekst, a.getal, a.datum and a.tijd, and every path returns 0.
// Where there is nothing to tell, as for the tree tokens without an open tree, the field keeps the
// value the caller gave it.
int32_t ClsSjabloonParser::voerOmgevingTokenUit(Aanroep& a)
{
    const ClsPersoonRecord& p = a.persoon.persoon;
    ClsDatabase* boom = Nskestrum::OpenDatabase;
    const ClsVoorkeuren& v = m_voorkeuren;
    // While m_functiebron is set its name goes before that of the calling source, so Sjabname and
    // Sjabpath then describe the file of the function.
    const QString sjabloon = m_functiebron ? m_functiebron->Naam() : a.bron.Naam();
    switch (a.id) {
    case Currdate:
        // In test mode the date, and below it the time, stay unset, which keeps the output
        // independent of the moment of the run.
        if (!Nskestrum::TemplateTestMode) {
            ClsDatum vandaag;
            vandaag.Vandaag();
            a.datum = vandaag.waarde();
        }
        return 0;
    case Currtime:
        if (!Nskestrum::TemplateTestMode)
            a.tijd = ClsTijd::NuWaarde();
        return 0;
    case Creadate: a.datum = p.DatumRecordGemaakt.waarde(); return 0;
    case Creatime: a.tijd = p.TijdstipRecordGemaakt.waarde(); return 0;
    case Modidate: a.datum = p.DatumRecordAangepast.waarde(); return 0;
    case Moditime: a.tijd = p.TijdstipRecordAangepast.waarde(); return 0;
    case Privreas:
        if (boom) {
            // The reason of the rules, also in a report made without the filter.
            const int32_t eerder = PrivacyModusPerThread::HuidigeModus();
            PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::Controle);
            // The decision is made on a copy, so the record of the current person stays as it is.
            ClsPersoonRecord persoon = p;
            a.tekst = boom->bepaalPublicatie(persoon, false).Reden;
            // The mode belongs to the thread, not to this call. Without putting the earlier value
            // back, everything the thread judges afterwards would run under Controle; a return
            // added between the two settings would have that effect.
            PrivacyModusPerThread::ZetHuidigeModus(eerder);
        }
        return 0;
    case Dbasname:
        if (boom)
            a.tekst = NormaliseerMapnaam(QFileInfo(boom->stamboomBestand).fileName());
        return 0;
    case Dbaspath:
        // absolutePath leaves out the file name and the closing "/", which alsMap adds:
        // "/data/boom.x" gives "/data/".
        if (boom)
            a.tekst = alsMap(QFileInfo(boom->stamboomBestand).absolutePath());
        return 0;
    case Dbasamou:
        if (boom)
            a.getal = static_cast<int32_t>(boom->personen.aantal());
        return 0;
    case Matpath: a.tekst = Nseigenschappen::MaterialFolder; return 0;
    case Kestrum1path:
    case Kestrum2path:
    case Kestrum3path:
    // The distance to Kestrum1path is the index, so Kestrum3path reads entry 2. This needs the
    // four ids to stay consecutive and in the order of AliasFolder.
    case Kestrum4path: a.tekst = Nseigenschappen::AliasFolder[static_cast<size_t>(a.id - Kestrum1path)]; return 0;
    case Sjabname: {
        QString naam = sjabloon.mid(laatsteScheiding(sjabloon) + 1);
        // Only the last extension goes: "/t/lijst.v2.txt" has its last dot at 8 in the name and
        // gives "lijst.v2". A name without a dot is kept whole.
        const qsizetype punt = naam.lastIndexOf(u'.');
        a.tekst = punt < 0 ? naam : naam.left(punt);
        return 0;
    }
    // The closing "/" stays in the text: "/t/lijst.txt" gives "/t/".
    case Sjabpath: a.tekst = sjabloon.left(laatsteScheiding(sjabloon) + 1); return 0;
    case Username: a.tekst = v.PreferencesUser.Name; return 0;
    case Userstre: a.tekst = v.PreferencesUser.Street; return 0;
    case Userzip: a.tekst = v.PreferencesUser.Zip; return 0;
    case Usercity: a.tekst = v.PreferencesUser.Place; return 0;
    case Userarea: a.tekst = v.PreferencesUser.County; return 0;
    case Usercoun: a.tekst = v.PreferencesUser.Land; return 0;
    case Usertel: a.tekst = v.PreferencesUser.Telephone; return 0;
    case Userfax: a.tekst = v.PreferencesUser.Fax; return 0;
    case Usermail: a.tekst = v.PreferencesUser.Email; return 0;
    case Userurl: a.tekst = v.PreferencesUser.WWW; return 0;
    case Ininame: {
        const QString& bestand = Nsprogrammasettings::PreferencesFileName;
        a.tekst = NormaliseerMapnaam(bestand.mid(laatsteScheiding(bestand) + 1));
        return 0;
    }
    case Currvers: a.tekst = ClsProgrammaVersie::ditProgramma().alsTekst(u"-"_s); return 0;
    case Betavers: {
        const ClsProgrammaVersie versie = ClsProgrammaVersie::ditProgramma();
        // The test number is given for status 0 only; any other status gives 0.
        a.getal = versie.status == 0 ? static_cast<int32_t>(versie.testNummer) : 0;
        return 0;
    }
    case Plugpath: a.tekst = alsMap(Nskestrumfolder::PluginFolder()); return 0;
    case Plugkstfpath: a.tekst = alsMap(Nskestrumfolder::TemplateFolder()); return 0;
    // The answer is one of two fixed words picked by a setting; the system itself is not asked.
    case Windvers: a.tekst = v.PreferencesTest.SimulateXP ? u"Windows XP"_s : u"Linux"_s; return 0;
    default: return 0;
    }
}
