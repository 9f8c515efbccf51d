// Ancestor and descendant numbers, the generation, and the kinship code and degrees
// between the current person and another.

#include "kinship/ClsVerwantschapslijn.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonPersoonData.h"
#include "templates/SjabloonFilters.h"

#include <algorithm>
#include <bit>

using namespace Qt::StringLiterals;

namespace {

// Answers the numbering tokens from the person's stored position, and the kinship tokens from a
// line worked out between two persons. The ids below steer the method's switch and also serve as
// option values in the parameters. Numbering tokens return from inside the switch; the rest fall
// out of it, take one or two persons from the parameters and read the code or degree off the line.
// Used parameters are removed from the list along the way.
enum : int32_t {
    Fema = 63,
    Male = 79,
    Ascenum = 234,
    Descnum = 235,
    Genenum = 236,
    Descsubn = 240,
    Descorde = 241,
    Descroma = 242,
    Kincode = 444,
    Kinsdegrcivi = 445,
    Kinsdegrcano = 446,
};

// Base-2 logarithm rounded down. Ancestor numbers double with each generation, so this is the
// number of generations: 1 gives 0, 2 and 3 give 1, 4 to 7 give 2. Zero is caught apart because
// bit_width(0) is 0 and would give -1.
int32_t logTwee(uint64_t n)
{
    return n == 0 ? 0 : static_cast<int32_t>(std::bit_width(n)) - 1;
}

}

int32_t ClsSjabloonParser::voerNummeringUit(Aanroep& a)
{
    ClsSjabloonPersoonData& p = a.persoon;
    const bool optie = !a.parameters.empty() && a.parameters.front().Soort == ClsSjabloonParameter::SoortToken;
    switch (a.id) {
    case Genenum: a.getal = p.generatie; return 0;
    case Ascenum:
        if (a.parameters.empty()) {
            a.tekst = p.KwartierNummer();
        } else if (optie) {
            const int32_t welke = a.parameters.front().TokenId;
            // An option other than Fema or Male gives the same number as no option.
            a.tekst = welke == Fema ? p.KwartierNummerVrouw() : welke == Male ? p.KwartierNummerMan() : p.KwartierNummer();
            a.parameters.erase(a.parameters.begin());
        }
        return 0;
    case Descnum: {
        int32_t vorm = 0;
        if (optie) {
            vorm = a.parameters.front().TokenId;
        } else {
            const auto& v = m_voorkeuren.PreferencesReport;
            vorm = v.NumberingSub ? Descsubn : v.NumberingConsecutive ? Descorde : Descroma;
            // The form chosen by the preferences is put in front as if the template had written
            // it, so a separator sits at index 1 either way: a lone "." becomes Descroma, "." and
            // is found below.
            ClsSjabloonParameter o;
            o.ZetToken(0, vorm, TokenNaam(vorm));
            a.parameters.insert(a.parameters.begin(), o);
        }
        if (vorm == Descsubn) {
            // The boxes are joined up to the first 0 or the last box: 1, 3, 2, 0 gives "1.3.2". A
            // 0 in the first box gives no text.
            if (p.Vak(0) != 0) {
                a.tekst = QString::number(p.Vak(0));
                for (int32_t i = 1; i < p.aantalVakken && p.Vak(i) != 0; ++i)
                    a.tekst += u'.' + QString::number(p.Vak(i));
            }
        } else if (vorm == Descorde) {
            if (p.lusPositie != 0)
                a.tekst = QString::number(p.lusPositie);
        } else {
            const QString scheiding = a.parameters.size() == 2 && a.parameters[1].Soort == ClsSjabloonParameter::SoortString
                ? a.parameters[1].Tekst
                : u"-"_s;
            a.tekst = RomeinsCijfer(p.generatie, p.nummerInGeneratie, scheiding, false,
                                    Generatietellers.IsEen(p.generatie));
        }
        // The option and separator are this token's own, not a choice list.
        a.parameters.clear();
        return 0;
    }
    default: break;
    }
    // _KINCODE and the two degrees: the current person and the person given.
    int32_t anderePersoon = 0;
    int32_t persoonA = static_cast<int32_t>(p.persoon.Id());
    if (a.parameters.empty())
        return -1;
    QString fout;
    if (a.parameters.size() >= 2) {
        // With two or more parameters the first replaces the current person as starting point. It
        // is then erased to bring the second to the front, which is evaluated only if the first
        // succeeded, so the first error is the one reported.
        fout = EvalueerParameters(a.parameters, persoonA);
        a.parameters.erase(a.parameters.begin());
        if (fout.isEmpty())
            fout = EvalueerParameters(a.parameters, anderePersoon);
    } else {
        fout = EvalueerParameters(a.parameters, anderePersoon);
    }
    a.parameters.erase(a.parameters.begin());
    if (!fout.isEmpty()) {
        MeldingTekst(fout, 1, a.bron, a.context);
        return -1;
    }
    ClsVerwantschapslijn lijn(static_cast<uint32_t>(persoonA), static_cast<uint32_t>(anderePersoon), 6, true);
    if (!lijn.IsVerwant())
        return -1;
    if (a.id == Kincode) {
        a.tekst = lijn.LijnTekst(0, true);
        return 0;
    }
    const int32_t omhoog = logTwee(lijn.VoorouderNummer(0));
    const int32_t omlaag = logTwee(lijn.AfstammelingNummer(0));
    // The civil degree adds the steps up and down, the canonical one takes the longer side. For an
    // ancestor number 5 and a descendant number 2 the steps are 2 and 1, giving 3 and 2.
    a.getal = a.id == Kinsdegrcivi ? omhoog + omlaag : std::max(omhoog, omlaag);
    // A degree of 0 (the person itself) is written too.
    a.tekst = QString::number(a.getal);
    return 1;
}
