// The preference tokens: the program's settings as the run took them when it began, and
// the tree property of the kinship degree.

#include "settings/Nseigenschappen.h"
#include "templates/ClsSjabloonMemo.h"
#include "templates/ClsSjabloonParser.h"
#include "util/HtmlTekstconversies.h"

#include <stdexcept>

// Answers a preference token by its id: the value goes into a.getal for switches and numbers or
// into a.tekst for texts, and the return value is 0 in every case. Nearly all values come from
// m_voorkeuren, so a template sees one set of settings throughout the run. Most cases are a plain
// lookup; the ones at the end combine settings, or fit the current picture into the configured
// size. The cases stand in groups by settings section rather than in id order, so look for an
// existing id before adding one.
int32_t ClsSjabloonParser::voerVoorkeurTokenUit(Aanroep& a)
{
    const ClsVoorkeuren& v = m_voorkeuren;
    switch (a.id) {
    // Switches are written out as 1 or 0, so that a template can test them as numbers.
    case 315: a.getal = v.PreferencesReport.LineMale ? 1 : 0; return 0;   // _PREFMALE
    case 316: a.getal = v.PreferencesReport.LineFemale ? 1 : 0; return 0;   // _PREFFEMA
    case 317: a.getal = v.PreferencesReport.NumberingSub ? 1 : 0; return 0;   // _PREFDESCSUBN
    case 318: a.getal = v.PreferencesReport.NumberingConsecutive ? 1 : 0; return 0;   // _PREFDESCORDE
    case 319: a.getal = v.PreferencesReport.NumberingRomain ? 1 : 0; return 0;   // _PREFDESCROMA
    // This one is read from the text report settings, while the numbering switches around it come
    // from PreferencesReport.
    case 320: a.getal = v.PreferencesReportText.DescendentsGeneration ? 1 : 0; return 0;   // _PREFDESCGENE
    // This and the next are two separate switches; nothing here keeps them from being both 1 or
    // both 0.
    case 414: a.getal = v.PreferencesReport.PresentToPast ? 1 : 0; return 0;   // _PREFASCEASCE
    case 415: a.getal = v.PreferencesReport.PastToPresent ? 1 : 0; return 0;   // _PREFASCEDESC
    case 321: a.getal = v.PreferencesReportText.DescendentsBranch ? 1 : 0; return 0;   // _PREFDESCBRAN
    case 595: a.getal = v.PreferencesReportText.PublishAgeSummary ? 1 : 0; return 0;   // _PREFLISTAGE
    case 322: a.getal = v.PreferencesReportText.PublishNotePerson ? 1 : 0; return 0;   // _PREFNOTEPERS
    case 323: a.getal = v.PreferencesReportText.PublishNoteBirth ? 1 : 0; return 0;   // _PREFNOTEBIRT
    case 324: a.getal = v.PreferencesReportText.PublishNoteMarriage ? 1 : 0; return 0;   // _PREFNOTERELA
    case 325: a.getal = v.PreferencesReportText.PublishNoteDeath ? 1 : 0; return 0;   // _PREFNOTEDEAT
    case 406: a.getal = v.PreferencesReportText.PublishNotePublish ? 1 : 0; return 0;   // _PREFNOTEPERM
    case 326: a.getal = v.PreferencesReportText.PublishAddress ? 1 : 0; return 0;   // _PREFFACTADDR
    case 327: a.getal = v.PreferencesReportText.PublishReligion ? 1 : 0; return 0;   // _PREFFACTRELI
    case 328: a.getal = v.PreferencesReportText.PublishOccupation ? 1 : 0; return 0;   // _PREFFACTOCCU
    case 329: a.getal = v.PreferencesReportText.PublishAdditional ? 1 : 0; return 0;   // _PREFFACTMISC
    case 407: a.getal = v.PreferencesReportText.PublishFunction ? 1 : 0; return 0;   // _PREFFACTSOCF
    case 408: a.getal = v.PreferencesReportText.PublishTitle ? 1 : 0; return 0;   // _PREFFACTTITL
    case 409: a.getal = v.PreferencesReportText.PublishDecoration ? 1 : 0; return 0;   // _PREFFACTPROM
    case 410: a.getal = v.PreferencesReportText.PublishPredicate ? 1 : 0; return 0;   // _PREFFACTPRED
    case 411: a.getal = v.PreferencesReportText.PublishEducation ? 1 : 0; return 0;   // _PREFFACTEDUC
    case 412: a.getal = v.PreferencesReportText.PublishLordship ? 1 : 0; return 0;   // _PREFFACTESTA
    case 413: a.getal = v.PreferencesReportText.PublishMention ? 1 : 0; return 0;   // _PREFFACTMENT
    case 330: a.getal = v.PreferencesReportText.PublishWitness ? 1 : 0; return 0;   // _PREFWITN
    case 331: a.getal = v.PreferencesReportText.PublishSource ? 1 : 0; return 0;   // _PREFSOUR
    case 332: a.getal = v.PreferencesReportText.PublishChildren ? 1 : 0; return 0;   // _PREFCHIL
    // Concerns reports only. The GEDCOM export has a switch of its own under 431, so either can be
    // on while the other is off.
    case 85: a.getal = v.PreferencesReportText.PublishSecretText ? 1 : 0; return 0;   // _PREFPROT
    case 416: a.getal = v.PreferencesReportText.PublishImagePartner ? 1 : 0; return 0;   // _PREFPHOTPART
    case 337: a.getal = v.PreferencesReportText.NameOfDay ? 1 : 0; return 0;   // _PREFDAYNAME
    case 338: a.getal = v.PreferencesReportText.NameOfMonth ? 1 : 0; return 0;   // _PREFMONTNAME
    // The setting for text reports; 480 answers the one for graphic reports.
    case 489: a.getal = v.PreferencesReportText.PedigreeRepeat ? 1 : 0; return 0;   // _PREFTEXTREPE
    // The same switch governs 343 and 344 below, which give no age or text of their own while it
    // is off.
    case 342: a.getal = v.PreferencesReportText.CheckDeath ? 1 : 0; return 0;   // _PREFDEAT
    case 333: a.getal = v.PreferencesReport.PublishCode ? 1 : 0; return 0;   // _PREFCODE
    case 335: a.getal = v.PreferencesReport.PublishIndex ? 1 : 0; return 0;   // _PREFINDX
    case 484: a.getal = v.PreferencesReport.Gendex ? 1 : 0; return 0;   // _PREFGNDX
    case 346: a.getal = v.PreferencesReport.PublishReliability ? 1 : 0; return 0;   // _PREFQUAY
    // The four reliability texts are handed over whether or not 346 is on; a template that wants
    // to respect that switch has to test it itself.
    case 530: a.tekst = v.PreferencesReport.ReliabilityText0; return 0;   // _PREFCERTAIN
    case 531: a.tekst = v.PreferencesReport.ReliabilityText1; return 0;   // _PREFPROBABLY
    case 532: a.tekst = v.PreferencesReport.ReliabilityText2; return 0;   // _PREFDOUBTFULL
    case 533: a.tekst = v.PreferencesReport.ReliabilityText3; return 0;   // _PREFUNRELIABLE
    case 339: a.tekst = v.PreferencesReport.Font; return 0;   // _PREFFONT
    case 340: a.getal = v.PreferencesReport.FontSize; return 0;   // _PREFFONTSIZE
    case 486: a.getal = v.PreferencesReportGraphic.PublishDescendantDateAndPlace ? 1 : 0; return 0;   // _PREFDATA
    case 602: a.getal = v.PreferencesReportGraphic.DescendantCollapse ? 1 : 0; return 0;   // _PREFDESCCOLL
    case 479: a.getal = v.PreferencesReportGraphic.PublishRegisteredAncestors ? 1 : 0; return 0;   // _PREFASCEREGI
    case 480: a.getal = v.PreferencesReportGraphic.PublishPedigreeRepeat ? 1 : 0; return 0;   // _PREFREPE
    case 481: a.getal = v.PreferencesReportGraphic.PublishPedigreeNumber ? 1 : 0; return 0;   // _PREFNUMB
    case 482: a.getal = v.PreferencesReportGraphic.PublishGender ? 1 : 0; return 0;   // _PREFSEX
    // The generation counts and the width are passed on as stored, without a limit being applied
    // here.
    case 473: a.getal = v.PreferencesReportGraphic.DescendantGenerations; return 0;   // _PREFNGRDESCGENA
    case 474: a.getal = v.PreferencesReportGraphic.AncestorsGenerations; return 0;   // _PREFNGRASCEGENA
    // The width for graphic reports, a different setting from the ImageWidth of text reports that
    // 345 starts from.
    case 475: a.getal = v.PreferencesReportGraphic.ImageWidth; return 0;   // _PREFGRAPWIDT
    // The three privacy periods are plain numbers of years; comparing them with a date is left to
    // whoever asks.
    case 492: a.getal = v.PreferencesPrivacy.YearsAfterBirth; return 0;   // _PREFPRIVBIRT
    case 493: a.getal = v.PreferencesPrivacy.YearsAfterRelation; return 0;   // _PREFPRIVRELA
    case 494: a.getal = v.PreferencesPrivacy.YearsAfterDeath; return 0;   // _PREFPRIVDEAT
    // Does not affect the answers below: with PublishNothing on, 498, 642 and 496 still report
    // their own switches, and combining them is up to the template.
    case 495: a.getal = v.PreferencesPrivacy.PublishNothing ? 1 : 0; return 0;   // _PREFPRIVEXCL
    case 498: a.getal = v.PreferencesPrivacy.PublishName ? 1 : 0; return 0;   // _PREFPRIVNAME
    case 642: a.getal = v.PreferencesPrivacy.PublishNameBirth ? 1 : 0; return 0;   // _PREFPRIVNAMEBIRTDATE
    case 496: a.getal = v.PreferencesPrivacy.PublishText ? 1 : 0; return 0;   // _PREFPRIVINDI
    // Given even when PublishText is off, unlike 344, which hands out its text only while its
    // switch is on.
    case 497: a.tekst = v.PreferencesPrivacy.TextToPublish; return 0;   // _PREFPRIVINDITEXT
    // The export switches are independent of the report switches with similar subjects: 432 can be
    // 1 while 331 is 0.
    case 442: a.getal = v.PreferencesGedcom.ExportNonStandardTags ? 1 : 0; return 0;   // _PREFGEDCEXT
    case 431: a.getal = v.PreferencesGedcom.ExportSecretText ? 1 : 0; return 0;   // _PREFGEDCPROT
    case 432: a.getal = v.PreferencesGedcom.ExportSource ? 1 : 0; return 0;   // _PREFGEDCSOUR
    case 433: a.getal = v.PreferencesGedcom.ExportCode ? 1 : 0; return 0;   // _PREFGEDCCODE
    case 434: a.getal = v.PreferencesGedcom.ExportWitness ? 1 : 0; return 0;   // _PREFGEDCWITN
    case 435: a.getal = v.PreferencesGedcom.ExportChild ? 1 : 0; return 0;   // _PREFGEDCCHIL
    case 436: a.getal = v.PreferencesGedcom.ExportImage ? 1 : 0; return 0;   // _PREFGEDCPHOT
    case 438: a.getal = v.PreferencesGedcom.ExportNoteBirth ? 1 : 0; return 0;   // _PREFGEDCNOTEBIRT
    case 439: a.getal = v.PreferencesGedcom.ExportNoteDeath ? 1 : 0; return 0;   // _PREFGEDCNOTEDEAT
    case 440: a.getal = v.PreferencesGedcom.ExportNotePerson ? 1 : 0; return 0;   // _PREFGEDCNOTEPERS
    case 437: a.getal = v.PreferencesGedcom.ExportNotePublish ? 1 : 0; return 0;   // _PREFGEDCNOTEPERM
    case 441: a.getal = v.PreferencesGedcom.ExportNoteRelation ? 1 : 0; return 0;   // _PREFGEDCNOTERELA
    case 420: a.getal = v.PreferencesGedcom.ExportFactAddress ? 1 : 0; return 0;   // _PREFGEDCFACTADDR
    case 421: a.getal = v.PreferencesGedcom.ExportFactOccupation ? 1 : 0; return 0;   // _PREFGEDCFACTOCCU
    case 422: a.getal = v.PreferencesGedcom.ExportFactFunction ? 1 : 0; return 0;   // _PREFGEDCFACTSOCF
    case 423: a.getal = v.PreferencesGedcom.ExportFactLordship ? 1 : 0; return 0;   // _PREFGEDCFACTESTA
    case 424: a.getal = v.PreferencesGedcom.ExportFactDecoration ? 1 : 0; return 0;   // _PREFGEDCFACTPROM
    case 425: a.getal = v.PreferencesGedcom.ExportFactEducation ? 1 : 0; return 0;   // _PREFGEDCFACTEDUC
    case 426: a.getal = v.PreferencesGedcom.ExportFactPredicate ? 1 : 0; return 0;   // _PREFGEDCFACTPRED
    case 427: a.getal = v.PreferencesGedcom.ExportFactReligion ? 1 : 0; return 0;   // _PREFGEDCFACTRELI
    case 428: a.getal = v.PreferencesGedcom.ExportFactTitle ? 1 : 0; return 0;   // _PREFGEDCFACTTITL
    case 429: a.getal = v.PreferencesGedcom.ExportFactMention ? 1 : 0; return 0;   // _PREFGEDCFACTMENT
    case 430: a.getal = v.PreferencesGedcom.ExportFactAdditional ? 1 : 0; return 0;   // _PREFGEDCFACTMISC
    // The one GEDCOM value that is not a switch: the stored number of the character set, so it
    // should not be read as yes or no.
    case 443: a.getal = v.PreferencesGedcom.CharacterSet; return 0;   // _PREFGEDCCHAR
    case 334:   // _PREFPHOT: no pictures, at most one, all
        // PublishImage is decided first: when it is off the answer is 0, even with
        // PublishSingleImage on. With both on it is 1, and with only PublishImage on it is 2.
        a.getal = !v.PreferencesReportText.PublishImage ? 0 : v.PreferencesReportText.PublishSingleImage ? 1 : 2;
        return 0;
    case 336:   // _PREFNUMBGENA
        // Without a limit a.getal is left as the caller had it, so no amount is reported that is
        // not in force.
        if (v.PreferencesReport.GenerationLimit)
            a.getal = v.PreferencesReport.GenerationAmount;
        return 0;
    case 343:   // _PREFDEATAGE
        // With the check on and an age of 110 this gives 110; with the check off it writes 0,
        // whatever age is stored.
        a.getal = v.PreferencesReportText.CheckDeath ? v.PreferencesReportText.CheckDeathAge : 0;
        return 0;
    case 344:   // _PREFDEATTEXT
        // With the check off a.tekst keeps the value it came in with.
        if (v.PreferencesReportText.CheckDeath)
            a.tekst = v.PreferencesReportText.CheckDeathText;
        return 0;
    // The cast hands the colour over as 32 unsigned bits; a negative value keeps its bits, -1
    // becoming 0xFFFFFFFF.
    case 476: a.tekst = HexColorText(uint32_t(v.PreferencesReportGraphic.ColorMale)); return 0;     // _PREFCOLOMALE
    case 477: a.tekst = HexColorText(uint32_t(v.PreferencesReportGraphic.ColorFemale)); return 0;   // _PREFCOLOFEMA
    case 478: a.tekst = HexColorText(uint32_t(v.PreferencesReportGraphic.ColorUnknown)); return 0;  // _PREFCOLOUNKN
    // Width and height share one calculation, because fitting a picture into the box settles both
    // together; the id only selects which of the two is returned.
    case 345:   // _PREFPHOTWIDT
    case 341: { // _PREFPHOTHEIG
        const int32_t mb = v.PreferencesReportText.ImageWidth;
        const int32_t mh = v.PreferencesReportText.ImageHeight;
        // Starting from the box itself means that without a current medium the tokens answer the
        // configured width and height.
        int b = mb;
        int h = mh;
        // The context holds the medium as const, while reading its dimensions is done through a
        // non-const pointer.
        if (ClsSjabloonMemo* medium = const_cast<ClsSjabloonMemo*>(a.context.HuidigMedium)) {
            try {
                // A runtime_error becomes a message and the run continues, with the fit below
                // using the dimensions the medium then reports. Other exceptions pass through to
                // the caller.
                medium->LeesAfmetingen();
            } catch (const std::runtime_error& fout) {
                Melding(QString::fromStdString(fout.what()), 1, a.bron, a.context);
            }
            FitInBox(medium->Breedte(), medium->Hoogte(), mb, mh, b, h);
        }
        a.getal = a.id == 345 ? b : h;
        return 0;
    }
    // Taken from Nseigenschappen at the moment of the call, not from the settings in v.
    case 419: a.getal = Nseigenschappen::MaxMainScreen; return 0;   // _PREFKINSDEGR
    // An id without a case leaves both a.getal and a.tekst untouched.
    default: return 0;
    }
}
