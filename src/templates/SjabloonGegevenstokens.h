/*
 * Names token ids and sorts them into arrays, one per family, against which a token can be
 * matched. No id stands in two arrays, so the order in which they are tried does not change the
 * answer. The numbers do not follow the families: 86, 88 and 90 are in Lustokens, 87 and 89 in
 * Relatietokens, so a range test cannot replace a lookup. Some ids have a name but no place in an
 * array, and the preference ids have a place but no name. A new constant joins no family until it
 * is written in an array as well.
 */
#pragma once
// The ids of the tokens about the tree's persons, relations, facts and loops, and which
// family of handlers serves each.

#include <cstdint>

namespace SjabloonGegevenstokens {

// Names and identity.
constexpr int32_t Surn = 3, Namepref = 104, Namefirs = 105, Namenick = 96, Name = 68, Namesort = 471, Code = 106,
                  Codeinte = 179, Persline = 622, Note = 69, Fema = 63, Male = 79, Sexun = 490, Persbold = 459,
                  Persital = 460, Persunde = 461, Persusecolo = 558, Perscolo = 462, Kinscolo = 638;
// The person's own events.
constexpr int32_t Birtdate = 35, Birtplac = 38, Birtnote = 70, Birtsour = 34, Birrsour = 1, Stil = 107, Bapt = 15,
                  Baptdate = 17, Baptplac = 18, Baptsour = 16, Deat = 73, Deatdate = 75, Deatplac = 77, Deatnote = 72,
                  Deatsour = 74, Dearsour = 115, Deatcaus = 76, Crem = 14, Buri = 7, Scie = 112, Lost = 113,
                  Unbu = 468, Reso = 601, Buridate = 9, Cremdate = 12, Buriplac = 10, Cremplac = 13, Burisour = 8,
                  Cremsour = 11;
// Research marks and surroundings.
constexpr int32_t Inqubirt = 252, Inqurela = 253, Inquchil = 254, Inqudeat = 255, Inquvar1 = 256, Inquvar2 = 257,
                  Inquvar3 = 258, Inquvar1cat = 259, Inquvar2cat = 260, Inquvar3cat = 261, Exclveri = 458,
                  Exclpubl = 491, Permchck = 262, Chilless = 61, Relaless = 62, Testmode = 617, Lang = 369,
                  Wwwcnct = 594, Levl = 233;

// Takes in every constant declared above it. The entries are not in order of number (3, 104, 105,
// 96), so a binary search would miss some. At namespace scope constexpr gives each source file its
// own copy, which lets many files include this header; compare values, not addresses.
constexpr int32_t Persoontokens[] = {
    Surn, Namepref, Namefirs, Namenick, Name, Namesort, Code, Codeinte, Persline, Note, Fema, Male, Sexun,
    Persbold, Persital, Persunde, Persusecolo, Perscolo, Kinscolo, Birtdate, Birtplac, Birtnote, Birtsour,
    Birrsour, Stil, Bapt, Baptdate, Baptplac, Baptsour, Deat, Deatdate, Deatplac, Deatnote, Deatsour, Dearsour,
    Deatcaus, Crem, Buri, Scie, Lost, Unbu, Reso, Buridate, Cremdate, Buriplac, Cremplac, Burisour, Cremsour,
    Inqubirt, Inqurela, Inquchil, Inqudeat, Inquvar1, Inquvar2, Inquvar3, Inquvar1cat, Inquvar2cat, Inquvar3cat,
    Exclveri, Exclpubl, Permchck, Chilless, Relaless, Testmode, Lang, Wwwcnct, Levl,
};

// Relation kinds, child-relation kinds and the witness kinds of a marriage.
constexpr int32_t Marr = 123, Regi = 124, Toge = 125, Othe = 126, Unre = 127, Nore = 128;
// Step and Lega, 417 and 418, lie between the preference ids 414 to 416 and 419.
constexpr int32_t Adop = 120, Fost = 121, Biol = 122, Step = 417, Lega = 418;
// Of these three only Civi is entered in Relatietokens; 166 and 130 stand in no array here, so a
// lookup by family finds neither.
constexpr int32_t Civi = 167, Reli = 166, Marl = 130;
// Witnessed events.
constexpr int32_t Witnbirt = 27, Witnbapt = 28, Witncivi = 29, Witnreli = 30, Witnregi = 31, Witndeat = 32,
                  Witnburi = 33, Witnmarl = 487;
// The current relation.
constexpr int32_t Relainte = 87, Relastar = 89, Inrela = 483, Relanote = 71, Relaplac = 93, Relasour = 273,
                  Marlplac = 275, Rereplac = 290, Marlsour = 276, Reresour = 292, Marcplac = 132, Contplac = 297,
                  Marcsour = 133, Contsour = 298, Divplac = 284, Rediplac = 296, Codiplac = 303, Otdiplac = 307,
                  Divreas = 279, Redireas = 295, Codireas = 301, Otdireas = 305, Divsour = 280, Redisour = 294,
                  Codisour = 302, Otdisour = 306;

// Witnbirt and the other witnessed events are matched here, but Witn, Witnbegi and Witnamou, whose
// names differ by a few letters, are in Lustokens.
constexpr int32_t Relatietokens[] = {
    Marr, Regi, Toge, Othe, Unre, Nore, Adop, Fost, Biol, Step, Lega, Civi, Witnbirt, Witnbapt, Witncivi,
    Witnreli, Witnregi, Witndeat, Witnburi, Witnmarl, Relainte, Relastar, Inrela, Relanote, Relaplac, Relasour,
    Marlplac, Rereplac, Marlsour, Reresour, Marcplac, Contplac, Marcsour, Contsour, Divplac, Rediplac, Codiplac,
    Otdiplac, Divreas, Redireas, Codireas, Otdireas, Divsour, Redisour, Codisour, Otdisour,
};

// Fact kinds and fact texts.
constexpr int32_t Addr = 168, Occu = 165, Misc = 176, Socf = 173, Esta = 174, Prom = 170, Educ = 172, Pred = 171,
                  Titl = 169, Ment = 175;
// A kind and the text with a like name are two ids: Occu is 165 and Factoccu is 150, so one cannot
// stand in for the other in a comparison.
constexpr int32_t Factsour = 143, Factnote = 144, Factdes1 = 160, Factstre = 145, Factstresort = 598,
                  Factcity = 147, Factcitysort = 597, Factcoun = 148, Factoccu = 150, Factreli = 151, Facttitl = 152,
                  Factprom = 153, Factpred = 154, Factment = 155, Facteduc = 156, Factsocf = 157, Factesta = 158,
                  Factcat = 159;

// Holds all the kinds and all the texts above. Fact (164) and Factbegi (139) are not among them:
// they are declared with the media ids and stand in no array.
constexpr int32_t Feittokens[] = {
    Addr, Occu, Misc, Socf, Esta, Prom, Educ, Pred, Titl, Ment, Factsour, Factnote, Factdes1, Factstre,
    Factstresort, Factcity, Factcitysort, Factcoun, Factoccu, Factreli, Facttitl, Factprom, Factpred, Factment,
    Facteduc, Factsocf, Factesta, Factcat,
};

// The loops over related records: begin, plain and amount forms.
constexpr int32_t Birwbegi = 108, Birw = 265, Birwamou = 266, Bapwbegi = 110, Bapw = 267, Bapwamou = 268,
                  Derwbegi = 116, Derw = 269, Derwamou = 270, Burwbegi = 118, Burw = 271, Burwamou = 272,
                  Witnbegi = 42, Witn = 40, Witnamou = 41, Rerwbegi = 135, Rerw = 285, Rerwamou = 286,
                  Marwbegi = 137, Marw = 287, Marwamou = 288, Relabegi = 90, Rela = 86, Relaamou = 88,
                  Chilbegi = 51, Chil = 49, Chilamou = 50, Fathbegi = 102, Fath = 100, Fathamou = 101,
                  Mothbegi = 66, Moth = 64, Mothamou = 65, Rolebegi = 647, Role = 645, Roleamou = 646,
                  Roleatbegi = 655, Roleat = 653, Roleatamou = 654;
// What a role loop tells of the pass's person.
constexpr int32_t Roletype = 649, Roleattype = 657, Evntattype = 662, Roleatinte = 658;
// Entered in Settokens and not in Lustokens, so it must be declared before that array.
constexpr int32_t Setbegi = 201;

// Holds thirteen loops in three forms each, then the four ids about a pass's person. It does not
// list every loop start: Setbegi, Photbegi, Matbegi and Annobegi are found through the arrays of
// their own subjects, and Factbegi through none, so this array alone cannot tell whether a token
// opens a loop.
constexpr int32_t Lustokens[] = {
    Birwbegi, Birw, Birwamou, Bapwbegi, Bapw, Bapwamou, Derwbegi, Derw, Derwamou, Burwbegi, Burw, Burwamou,
    Witnbegi, Witn, Witnamou, Rerwbegi, Rerw, Rerwamou, Marwbegi, Marw, Marwamou, Relabegi, Rela, Relaamou,
    Chilbegi, Chil, Chilamou, Fathbegi, Fath, Fathamou, Mothbegi, Moth, Mothamou, Rolebegi, Role, Roleamou,
    Roleatbegi, Roleat, Roleatamou, Roletype, Roleattype, Evntattype, Roleatinte,
};

// Named sets.
constexpr int32_t Setdef = 195, Setdel = 196, Setadd = 197, Setsub = 198, Setclr = 199, Setexp = 203, Setamou = 204,
                  Setsort = 205, Setrevsort = 206, Setstri = 207, Settrunprev = 209, Settrunnext = 210,
                  Setfill = 211, Setsplice = 212, Setorde = 213, Setordesort = 552, Setexis = 571, Setclrall = 584,
                  Setin = 587, Setsize = 588, Setfillcnt = 640;
// Two ids with a like name are left out: Setdupl (200) stands in no array, as do the other ids of
// its group, and Setdate (208) is in Luspositietokens although 207 and 209 are here. Testing for
// 195 to 213 would therefore take in too much.
constexpr int32_t Settokens[] = {
    Setdef, Setdel, Setadd, Setsub, Setclr, Setbegi, Setexp, Setamou, Setsort, Setrevsort, Setstri,
    Settrunprev, Settrunnext, Setfill, Setsplice, Setorde, Setordesort, Setexis, Setclrall, Setin, Setsize,
    Setfillcnt,
};
// What a fill with relatives takes: the relatives, the filters, the sort keys it sets.
constexpr int32_t Desc = 45, Asce = 56, Fami = 80, Pers = 81, Famifile = 98, Famitree = 99, Setdupl = 200,
                  Group = 528, Groupnames = 529, Descgene = 243, Descbran = 244, Sortorde = 245;

// Media.
constexpr int32_t Phot = 20, Phottitl = 21, Photamou = 22, Photheig = 23, Photwidt = 24, Photbegi = 177,
                  Photnocy = 525, Photfolder = 535, Photasisnocy = 536, Mat = 537, Matnocy = 538, Matasisnocy = 539,
                  Mattitl = 540, Matamou = 541, Matfolder = 543, Matbegi = 544, Photnopub = 534, Matnopub = 542,
                  Factbegi = 139, Fact = 164;
// Photnopub (534) and Matnopub (542) lie among these numbers but are not entries, so a lookup here
// does not find them.
constexpr int32_t Mediatokens[] = {
    Phot, Phottitl, Photamou, Photheig, Photwidt, Photbegi, Photnocy, Photfolder, Photasisnocy, Mat, Matnocy,
    Matasisnocy, Mattitl, Matamou, Matfolder, Matbegi,
};

// The surroundings of a run.
constexpr int32_t Currdate = 347, Currtime = 348, Creadate = 354, Creatime = 355, Modidate = 356, Moditime = 357,
                  Privreas = 463, Dbasname = 350, Dbaspath = 351, Dbasamou = 526, Matpath = 553, Kestrum1path = 554,
                  Kestrum2path = 555, Kestrum3path = 556, Kestrum4path = 557, Sjabname = 352, Sjabpath = 353,
                  Username = 358, Userstre = 359, Userzip = 360, Usercity = 361, Userarea = 362, Usercoun = 363,
                  Usertel = 364, Userfax = 365, Usermail = 366, Userurl = 367, Ininame = 635, Currvers = 349,
                  Betavers = 485, Plugpath = 524, Plugkstfpath = 604, Windvers = 560;
// The numbers 347 to 367 are all in this family, but the rest are scattered up to 635. Just
// outside that block, 346 is a preference id and 369 is Lang, in Persoontokens.
constexpr int32_t Omgevingtokens[] = {
    Currdate, Currtime, Creadate, Creatime, Modidate, Moditime, Privreas, Dbasname, Dbaspath, Dbasamou, Matpath,
    Kestrum1path, Kestrum2path, Kestrum3path, Kestrum4path, Sjabname, Sjabpath, Username, Userstre, Userzip,
    Usercity, Userarea, Usercoun, Usertel, Userfax, Usermail, Userurl, Ininame, Currvers, Betavers, Plugpath,
    Plugkstfpath, Windvers,
};

// The stored online matches.
constexpr int32_t Mhsrch = 499, Mhsrcherr = 500, Mhvlad = 503, Mhall = 504, Mhallp = 505, Mhallc = 506, Mhallr = 507,
                  Mhsmrt = 508, Mhsmrtp = 509, Mhsmrtc = 510, Mhsmrtr = 511, Mhrcrd = 512, Mhrcrdp = 513,
                  Mhrcrdc = 514, Mhrcrdr = 515, Mhminc = 516, Mhrslt = 518, Mhcalldate = 519, Mhcalltime = 520,
                  Mhnextdate = 521, Mhnexttime = 522, Mhvladtext = 523;
// The numbers run from 499 to 523 with gaps: 501, 502 and 517 have no name and do not match.
// Directly after them, 524 is in Omgevingtokens and 525 in Mediatokens.
constexpr int32_t Onlinetokens[] = {
    Mhsrch, Mhsrcherr, Mhvlad, Mhall, Mhallp, Mhallc, Mhallr, Mhsmrt, Mhsmrtp, Mhsmrtc, Mhsmrtr, Mhrcrd,
    Mhrcrdp, Mhrcrdc, Mhrcrdr, Mhminc, Mhrslt, Mhcalldate, Mhcalltime, Mhnextdate, Mhnexttime, Mhvladtext,
};

// The folders of the free notes.
constexpr int32_t Anno = 309, Annoamou = 310, Annobegi = 311, Annoname = 313, Annonote = 314;
// Has the same begin, plain and amount forms as the loops of Lustokens, yet is matched through
// this array. Its neighbours belong elsewhere: 308 is Amou and 315 a preference id.
constexpr int32_t Aantekeningtokens[] = {Anno, Annoamou, Annobegi, Annoname, Annonote};

// The preference tokens.
constexpr int32_t Voorkeurtokens[] = {
    315, 316, 317, 318, 319, 320, 414, 415, 321, 595, 322, 323, 324, 325, 406, 326, 327, 328, 329, 407, 408, 409, 410, 411, 412, 413, 330, 331, 332, 85, 416, 337, 338, 489, 342, 343, 344, 334, 345, 341, 333, 335, 484, 346, 530, 531, 532, 533, 339, 340, 336, 486, 602, 479, 480, 481, 482, 473, 474, 475, 476, 477, 478, 492, 493, 494, 495, 498, 642, 496, 497, 442, 431, 432, 433, 434, 435, 436, 438, 439, 440, 437, 441, 420, 421, 422, 423, 424, 425, 426, 427, 428, 429, 430, 443, 419,
};

// Where a loop stands.
constexpr int32_t Numb = 182, Firs = 92, Last = 55, Amou = 308, Setdate = 208;
// These five lie far apart among the numbers of other families: Firs, 92, stands between Relabegi,
// 90, and Relaplac, 93.
constexpr int32_t Luspositietokens[] = {Numb, Firs, Last, Amou, Setdate};

}
