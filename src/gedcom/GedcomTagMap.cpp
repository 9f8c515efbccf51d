/*
 * Translates GEDCOM tag texts to numeric codes and back, with the constant Tabel as the only
 * source for both directions. Code hashes the text and probes a table of row indices into Tabel;
 * Naam reads an array indexed by code. Both structures are built from Tabel on first use and only
 * read after that. Alle hands out the rows themselves, in the order written.
 */
#include "gedcom/GedcomTagMap.h"

#include <algorithm>
#include <array>

// Inside the namespace of the codes, so that the names need no qualification.
namespace GedcomTag {
namespace {

// Row order matters where texts share a code: the first row names it, so ALIA must stay before
// _ALIA. An underscore does not by itself mean a synonym: _DIV shares the code of DIV, but _DATE
// has one apart from DATE, and _COMM goes to NOTE, not to COMM. Each text may stand here once,
// since a lookup stops at the first match. The views point at string literals and so stay valid
// for the whole run.
constexpr GedcomTagMap::Vermelding Tabel[] = {
    {u"ABBR", ABBR}, {u"ADDR", ADDR}, {u"ADR1", ADR1}, {u"ADR2", ADR2}, {u"ADR3", ADR3},
    {u"ADOP", ADOP}, {u"AFN", AFN}, {u"AGE", AGE}, {u"AGNC", AGNC}, {u"ALIA", ALIA},
    {u"_ALIA", ALIA}, {u"ANCE", ANCE}, {u"ANCI", ANCI}, {u"ANUL", ANUL}, {u"ASSO", ASSO},
    {u"AUTH", AUTH}, {u"BAPL", BAPL}, {u"BAPM", BAPM}, {u"BARM", BARM}, {u"BASM", BASM},
    {u"BIRT", BIRT}, {u"BLES", BLES}, {u"BLOB", BLOB}, {u"BURI", BURI}, {u"CALN", CALN},
    {u"CAST", CAST}, {u"CAUS", CAUS}, {u"CENS", CENS}, {u"CHAN", CHAN}, {u"CHAR", CHAR},
    {u"CHIL", CHIL}, {u"CHR", CHR}, {u"CHRA", CHRA}, {u"_CIRC", U_CIRC}, {u"CITY", CITY},
    {u"COMM", COMM}, {u"CONC", CONC}, {u"CONF", CONF}, {u"CONL", CONL}, {u"CONT", CONT},
    {u"COPR", COPR}, {u"CORP", CORP}, {u"CREA", CREA}, {u"CREM", CREM}, {u"CROP", CROP},
    {u"CTRY", CTRY}, {u"DATA", DATA}, {u"DATE", DATE}, {u"_DATE", U_DATE}, {u"DEST", DEST},
    {u"DEAT", DEAT}, {u"DESC", DESC}, {u"DESI", DESI}, {u"DIV", DIV}, {u"_DIV", DIV},
    {u"DIVF", DIVF}, {u"DSCR", DSCR}, {u"EDUC", EDUC}, {u"EMAIL", EMAIL}, {u"EMIG", EMIG},
    {u"ENDL", ENDL}, {u"ENGA", ENGA}, {u"EVEN", EVEN}, {u"EXID", EXID}, {u"FACT", FACT},
    {u"FAM", FAM}, {u"FAMC", FAMC}, {u"FAMF", FAMF}, {u"FAMS", FAMS}, {u"FAX", FAX},
    {u"FCOM", FCOM}, {u"FILE", FILE}, {u"FORE", FORE}, {u"FORM", FORM}, {u"GEDC", GEDC},
    {u"GIVN", GIVN}, {u"GRAD", GRAD}, {u"HEAD", HEAD}, {u"HEIGHT", HEIGHT}, {u"HIST", HIST},
    {u"HUSB", HUSB}, {u"IDNO", IDNO}, {u"IMMI", IMMI}, {u"INDI", INDI}, {u"INIL", INIL},
    {u"LANG", LANG}, {u"LATI", LATI}, {u"LEFT", LEFT}, {u"LEGA", LEGA}, {u"LONG", LONG},
    {u"MAP", MAP}, {u"MARB", MARB}, {u"MARC", MARC}, {u"MARL", MARL}, {u"MARR", MARR},
    {u"MARS", MARS}, {u"MEDI", MEDI}, {u"MIME", MIME}, {u"NAME", NAME}, {u"NATI", NATI},
    {u"NATU", NATU}, {u"NCHI", NCHI}, {u"NICK", NICK}, {u"NMR", NMR}, {u"NOTE", NOTE},
    {u"_COMM", NOTE}, {u"NPFX", NPFX}, {u"NSFX", NSFX}, {u"OBJE", OBJE}, {u"OCCU", OCCU},
    {u"ORDI", ORDI}, {u"ORDN", ORDN}, {u"PAGE", PAGE}, {u"_PATR", U_PATR}, {u"PEDI", PEDI},
    {u"_PEDI", U_PEDI}, {u"PHON", PHON}, {u"PHRASE", PHRASE}, {u"PLAC", PLAC}, {u"POST", POST},
    {u"PROB", PROB}, {u"PROP", PROP}, {u"PUBL", PUBL}, {u"QUAY", QUAY}, {u"REFN", REFN},
    {u"RELA", RELA}, {u"RELI", RELI}, {u"REPO", REPO}, {u"RESI", RESI}, {u"RESN", RESN},
    {u"RETI", RETI}, {u"RFN", RFN}, {u"RIN", RIN}, {u"ROLE", ROLE}, {u"ROMN", ROMN},
    {u"SCHMA", SCHMA}, {u"SDATE", SDATE}, {u"SEX", SEX}, {u"SLGC", SLGC}, {u"SLGS", SLGS},
    {u"SNOTE", SNOTE}, {u"SOUR", SOUR}, {u"SPFX", SPFX}, {u"SSN", SSN}, {u"STAE", STAE},
    {u"STAT", STAT}, {u"SUBM", SUBM}, {u"SUBN", SUBN}, {u"SURN", SURN}, {u"TAG", TAG},
    {u"TEMP", TEMP}, {u"TEXT", TEXT}, {u"TIME", TIME}, {u"TITL", TITL}, {u"_TITL2", TITL},
    {u"_TITL3", TITL}, {u"TOP", TOP}, {u"TRAN", TRAN}, {u"TRLR", TRLR}, {u"TYPE", TYPE},
    {u"UID", UID}, {u"VERS", VERS}, {u"WIDTH", WIDTH}, {u"WIFE", WIFE}, {u"WILL", WILL},
    {u"WITN", WITN}, {u"_WITN", WITN}, {u"WWW", WWW}, {u"_KESTRUM_TIME", U_KESTRUM_TIME},
    {u"_KESTRUM_TBS", U_KESTRUM_TBS}, {u"_KESTRUM_VRM", U_KESTRUM_VRM},
    {u"_KESTRUM_ONB", U_KESTRUM_ONB}, {u"_KESTRUM_NOREL", U_KESTRUM_NOREL},
    {u"_KESTRUM_ID", U_KESTRUM_ID}, {u"_CHUR", U_CHUR}, {u"_INQUBIRT", U_INQUBIRT},
    {u"_INQURELA", U_INQURELA}, {u"_INQUCHIL", U_INQUCHIL}, {u"_INQUDEAT", U_INQUDEAT},
    {u"_INQUVAR1", U_INQUVAR1}, {u"_INQUVAR2", U_INQUVAR2}, {u"_INQUVAR3", U_INQUVAR3},
    {u"_INQUVAR1CAT", U_INQUVAR1CAT}, {u"_INQUVAR2CAT", U_INQUVAR2CAT},
    {u"_INQUVAR3CAT", U_INQUVAR3CAT}, {u"_HIDENOTE", U_HIDENOTE}, {u"_PRIVACY", U_PRIVACY},
    {u"_PUBLISH", U_PUBLISH}, {u"_PRIVATE", U_PRIVATE}, {u"_OBJECTION", U_OBJECTION},
    {u"_NOCHECK", U_NOCHECK}, {u"_BOLD", U_BOLD}, {u"_ITALIC", U_ITALIC},
    {u"_UNDERLINE", U_UNDERLINE}, {u"_COLOR", U_COLOR}, {u"_REFERENCE", U_REFERENCE},
    {u"_WEIGHT", U_WEIGHT}, {u"_LENGTH", U_LENGTH}, {u"_NOCHILD", U_NOCHILD},
    {u"_NOPARTNER", U_NOPARTNER}, {u"_SORTCHILD", U_SORTCHILD}, {u"_SORTPARTNER", U_SORTPARTNER},
    {u"_QUAY", U_QUAY}, {u"_QUAYHUSB", U_QUAYHUSB}, {u"_QUAYWIFE", U_QUAYWIFE}, {u"_EMAI", U_EMAI},
    {u"_FAX", U_FAX}, {u"_WWW", U_WWW}, {u"_NEW", U_NEW}, {u"_MENT", U_MENT}, {u"_LIV", U_LIV},
    {u"_SORTAS", U_SORTAS}, {u"_REFNAS", U_REFNAS}, {u"_SURNAS", U_SURNAS},
    {u"_NAMEFIRSAS", U_NAMEFIRSAS}, {u"_NAMEPREFAS", U_NAMEPREFAS}, {u"_NICKAS", U_NICKAS},
    {u"_PLACAS", U_PLACAS}, {u"_CAUSAS", U_CAUSAS}, {u"_ADDRAS", U_ADDRAS}, {u"_CTRYAS", U_CTRYAS},
    {u"_OCCUAS", U_OCCUAS}, {u"_RELIAS", U_RELIAS}, {u"_EVENAS", U_EVENAS}, {u"_TITLAS", U_TITLAS},
    {u"_PROPAS", U_PROPAS}, {u"_EDUCAS", U_EDUCAS}, {u"_SPFXAS", U_SPFXAS}, {u"_ORDER", U_ORDER},
    {u"_OBJE", U_OBJE}, {u"_PARTNER", U_PARTNER}, {u"_ASSO", U_ASSO},
    {u"_KESTRUM_RESO", U_KESTRUM_RESO}, {u"_TYPE", U_TYPE},
};

}
}

namespace {

using GedcomTag::Tabel;

// Open addressing over a power of two well above the number of tags, so that a lookup
// costs one hash of at most 14 characters and, as a rule, one comparison.
class Zoektabel {
public:
    // Places each row at the slot its hash gives, or at the next free one after it. The probing
    // must step exactly as in code(), or stored tags would not be found again.
    Zoektabel()
    {
        // Free slots need a negative mark because 0 is a valid index, that of the ABBR row. The
        // array has no initial values of its own, so this must come before the first probe.
        m_vakken.fill(-1);
        for (int16_t i = 0; i < int16_t(std::size(Tabel)); ++i) {
            uint32_t vak = hash(Tabel[i].tag) & Masker;
            // On a collision the row moves on one slot at a time, and the mask wraps slot 1023
            // round to 0. The loop ends because there are far fewer rows than slots.
            while (m_vakken[vak] >= 0)
                vak = (vak + 1) & Masker;
            m_vakken[vak] = i;
        }
    }

    // Follows the probe path of the constructor until the text matches or a free slot turns up. 0
    // can mean "unknown" because no tag has code 0.
    int32_t code(QStringView tag) const
    {
        // Texts of an impossible length, the empty one included, are turned away before any
        // hashing.
        if (tag.size() < KortsteTag || tag.size() > LangsteTag)
            return 0;
        for (uint32_t vak = hash(tag) & Masker;; vak = (vak + 1) & Masker) {
            const int16_t i = m_vakken[vak];
            // A free slot proves the tag absent: the constructor would have used this slot for it.
            // That holds because rows are never removed.
            if (i < 0)
                return 0;
            // The texts must be compared, as different tags can land in the same slot or in the
            // same run of filled slots.
            if (gelijk(Tabel[i].tag, tag))
                return Tabel[i].code;
        }
    }

private:
    // These two bounds follow from Tabel: AGE has 3 characters, _KESTRUM_NOREL has 14. A row
    // outside them would be stored but never found, so a longer or shorter tag needs its bound
    // changed too.
    static constexpr qsizetype KortsteTag = 3;
    static constexpr qsizetype LangsteTag = 14;
    // Must be a power of two, so that Grootte - 1 is a mask of ones (1023 = 0x3FF), and larger
    // than the number of rows: without a free slot, looking up an unknown tag would never end.
    static constexpr uint32_t Grootte = 1024;
    static constexpr uint32_t Masker = Grootte - 1;

    // Every line of a file is looked up: compared here, without a call into the library.
    static bool gelijk(QStringView a, QStringView b)
    {
        // The sizes are compared first, as std::equal would otherwise read past the end of a
        // shorter b.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

    static uint32_t hash(QStringView tekst)
    {
        uint32_t h = 2166136261u;
        for (const QChar c : tekst)
            h = (h ^ c.unicode()) * 16777619u;
        // In the multiplications a low bit is influenced only by bits at or below it. Folding the
        // upper bits down lets them count in the ten bits that the mask keeps.
        return h ^ (h >> 15);
    }

    // For each slot the index of a row in Tabel, or -1 when free.
    std::array<int16_t, Grootte> m_vakken;
};

const Zoektabel& zoektabel()
{
    // Built at the first call and once only, even when threads arrive together; no other file's
    // static initialisation has to wait for it.
    static const Zoektabel tabel;
    return tabel;
}

// The text each code is listed under first: a synonym never comes before its standard tag.
struct Namen {
    Namen()
    {
        // The isNull test makes the first row win: TITL fills slot 152, after which _TITL2 and
        // _TITL3 find it taken.
        for (const GedcomTagMap::Vermelding& v : GedcomTag::Tabel)
            if (v.code > 0 && v.code <= GedcomTag::HoogsteCode && naam[size_t(v.code)].isNull())
                naam[size_t(v.code)] = v.tag;
    }
    // Indexed by the code itself, hence one element more than the highest code. Slots 0 and 148
    // stay null.
    std::array<QStringView, size_t(GedcomTag::HoogsteCode) + 1> naam{};
};

const Namen& namen()
{
    static const Namen n;
    return n;
}

}

namespace GedcomTagMap {

int32_t Code(QStringView tag)
{
    return zoektabel().code(tag);
}

QStringView Naam(int32_t code)
{
    // The range is tested before the cast, since a negative code would turn into a huge index.
    if (code <= 0 || code > GedcomTag::HoogsteCode)
        return {};
    return namen().naam[size_t(code)];
}

std::span<const Vermelding> Alle()
{
    return Tabel;
}

}
