#pragma once
// The import's vocabulary of GEDCOM tags: every tag text it recognises and its fixed code.
// The codes are the numbers every later step branches on; a few underscore tags are read as
// synonyms of a standard tag and share its code.

#include <QStringView>
#include <cstdint>
#include <span>

namespace GedcomTag {

// One name per code: a standard tag by its text, one of the program's own (underscore) tags
// with "U" before it. The synonyms _ALIA, _DIV, _COMM, _TITL2, _TITL3 and _WITN have no name
// of their own. 148 is no code.
enum Code : int32_t {
    ABBR = 1, ADDR = 2, ADR1 = 3, ADR2 = 4, ADR3 = 5, ADOP = 6, AFN = 7, AGE = 8, AGNC = 9,
    ALIA = 10, ANCE = 11, ANCI = 12, ANUL = 13, ASSO = 14, AUTH = 15, BAPL = 16, BAPM = 17,
    BARM = 18, BASM = 19, BIRT = 20, BLES = 21, BLOB = 22, BURI = 23, CALN = 24, CAST = 25,
    CAUS = 26, CENS = 27, CHAN = 28, CHAR = 29, CHIL = 30, CHR = 31, CHRA = 32, U_CIRC = 33,
    CITY = 34, COMM = 35, CONC = 36, CONF = 37, CONL = 38, CONT = 39, COPR = 40, CORP = 41,
    CREA = 42, CREM = 43, CROP = 44, CTRY = 45, DATA = 46, DATE = 47, U_DATE = 48, DEST = 49,
    DEAT = 50, DESC = 51, DESI = 52, DIV = 53, DIVF = 54, DSCR = 55, EDUC = 56, EMAIL = 57,
    EMIG = 58, ENDL = 59, ENGA = 60, EVEN = 61, EXID = 62, FACT = 63, FAM = 64, FAMC = 65,
    FAMF = 66, FAMS = 67, FAX = 68, FCOM = 69, FILE = 70, FORE = 71, FORM = 72, GEDC = 73,
    GIVN = 74, GRAD = 75, HEAD = 76, HEIGHT = 77, HIST = 78, HUSB = 79, IDNO = 80, IMMI = 81,
    INDI = 82, INIL = 83, LANG = 84, LATI = 85, LEFT = 86, LEGA = 87, LONG = 88, MAP = 89,
    MARB = 90, MARC = 91, MARL = 92, MARR = 93, MARS = 94, MEDI = 95, MIME = 96, NAME = 97,
    NATI = 98, NATU = 99, NCHI = 100, NICK = 101, NMR = 102, NOTE = 103, NPFX = 104, NSFX = 105,
    OBJE = 106, OCCU = 107, ORDI = 108, ORDN = 109, PAGE = 110, U_PATR = 111, PEDI = 112,
    U_PEDI = 113, PHON = 114, PHRASE = 115, PLAC = 116, POST = 117, PROB = 118, PROP = 119,
    PUBL = 120, QUAY = 121, REFN = 122, RELA = 123, RELI = 124, REPO = 125, RESI = 126, RESN = 127,
    RETI = 128, RFN = 129, RIN = 130, ROLE = 131, ROMN = 132, SCHMA = 133, SDATE = 134, SEX = 135,
    SLGC = 136, SLGS = 137, SNOTE = 138, SOUR = 139, SPFX = 140, SSN = 141, STAE = 142, STAT = 143,
    SUBM = 144, SUBN = 145, SURN = 146, TAG = 147, TEMP = 149, TEXT = 150, TIME = 151, TITL = 152,
    TOP = 153, TRAN = 154, TRLR = 155, TYPE = 156, UID = 157, VERS = 158, WIDTH = 159, WIFE = 160,
    WILL = 161, WITN = 162, WWW = 163, U_KESTRUM_TIME = 164, U_KESTRUM_TBS = 165,
    U_KESTRUM_VRM = 166, U_KESTRUM_ONB = 167, U_KESTRUM_NOREL = 168, U_KESTRUM_ID = 169,
    U_CHUR = 170, U_INQUBIRT = 171, U_INQURELA = 172, U_INQUCHIL = 173, U_INQUDEAT = 174,
    U_INQUVAR1 = 175, U_INQUVAR2 = 176, U_INQUVAR3 = 177, U_INQUVAR1CAT = 178, U_INQUVAR2CAT = 179,
    U_INQUVAR3CAT = 180, U_HIDENOTE = 181, U_PRIVACY = 182, U_PUBLISH = 183, U_PRIVATE = 184,
    U_OBJECTION = 185, U_NOCHECK = 186, U_BOLD = 187, U_ITALIC = 188, U_UNDERLINE = 189,
    U_COLOR = 190, U_REFERENCE = 191, U_WEIGHT = 192, U_LENGTH = 193, U_NOCHILD = 194,
    U_NOPARTNER = 195, U_SORTCHILD = 196, U_SORTPARTNER = 197, U_QUAY = 198, U_QUAYHUSB = 199,
    U_QUAYWIFE = 200, U_EMAI = 201, U_FAX = 202, U_WWW = 203, U_NEW = 204, U_MENT = 205,
    U_LIV = 206, U_SORTAS = 207, U_REFNAS = 208, U_SURNAS = 209, U_NAMEFIRSAS = 210,
    U_NAMEPREFAS = 211, U_NICKAS = 212, U_PLACAS = 213, U_CAUSAS = 214, U_ADDRAS = 215,
    U_CTRYAS = 216, U_OCCUAS = 217, U_RELIAS = 218, U_EVENAS = 219, U_TITLAS = 220, U_PROPAS = 221,
    U_EDUCAS = 222, U_SPFXAS = 223, U_ORDER = 224, U_OBJE = 225, U_PARTNER = 226, U_ASSO = 227,
    U_KESTRUM_RESO = 228, U_TYPE = 229,
};

// Codes above this one do not exist.
inline constexpr int32_t HoogsteCode = U_TYPE;

}

namespace GedcomTagMap {

struct Vermelding {
    QStringView tag;
    int32_t code;
};

// The code of a tag text: exact, code unit by code unit, so upper case only; 0 for a text
// that is not a tag of the table.
int32_t Code(QStringView tag);

// The tag text of a code: the one it is listed under first, so the standard tag's and not a
// synonym's; a null view for a number that is no tag code.
QStringView Naam(int32_t code);

// Every tag text with its code, in code order.
std::span<const Vermelding> Alle();

}
