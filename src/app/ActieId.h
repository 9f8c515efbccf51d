#pragma once
// The main window's menu actions, declared once. A command binds to an action by its symbol
// (ActieId::ActBestandOpen), so that a misspelt action fails to build instead of being
// ignored at run time. The symbol's name is also the action's object name, which the
// language files and the settings name it by.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// The property of an action that waits for its command: true while it says in the status
// bar that it is not there yet, so that no other status text takes that text's place.
inline constexpr char NietBeschikbaarEigenschap[] = "kestrumNietBeschikbaar";

// The actions in one list; X(name) is expanded for the enum and for the name table.
// The 24 text-list maintenance items (MenuItemStamboomOnderhoud...) stay together in the
// order of the maintenance lists.
#define KESTRUM_ACTIES(X) \
    X(ActBestandAfsluiten) \
    X(ActBestandExporteerGedcom) \
    X(ActBestandImporteerGedcom) \
    X(ActBestandNieuw) \
    X(ActBestandOpen) \
    X(ActBestandOpslaan) \
    X(ActBestandOpslaanAls) \
    X(ActBestandSluiten) \
    X(ActBestandVeiligheidskopieMaken) \
    X(ActBestandZoekKestrumBestanden) \
    X(ActBewerkenAllesSelecteren) \
    X(ActBewerkenKnippen) \
    X(ActBewerkenKopieren) \
    X(ActBewerkenOngedaanMaken) \
    X(ActBewerkenPlakken) \
    X(ActBewerkenVerwijderen) \
    X(ActExtraAlgemeenPrivacyfilterAanUitzetten) \
    X(ActExtraAlleenLezenModus) \
    X(ActExtraAutomatischAanvullenAanUitzetten) \
    X(ActExtraInstellingen) \
    X(ActExtraOpenBestaandOverzicht) \
    X(ActExtraPrivacyfilterMyHeritageAanUitzetten) \
    X(ActExtraTaal) \
    X(ActHelpDocumentatie) \
    X(ActHelpInformatie) \
    X(ActHelpOnlineSupport) \
    X(ActHelpVersiebeheerInvoegtoepassingen) \
    X(ActHelpVersiebeheerKestrum) \
    X(ActKestrumDropMatches) \
    X(ActKestrumDumpDataKoppelingen) \
    X(ActKestrumDumpDataPersoon) \
    X(ActKestrumDumpDataRelaties) \
    X(ActKestrumPauzeerMatches) \
    X(ActPersoonBestandKoppelen) \
    X(ActPersoonBestandOntkoppelen) \
    X(ActPersoonBestandVolgendGekoppeldBestand) \
    X(ActPersoonBestandVorigGekoppeldBestand) \
    X(ActPersoonBladwijzerBewerken) \
    X(ActPersoonBladwijzerNietVerwijderen) \
    X(ActPersoonBladwijzerToevoegen) \
    X(ActPersoonBladwijzerVerwijderen) \
    X(ActPersoonControleerGegevens) \
    X(ActPersoonFeitToevoegen) \
    X(ActPersoonFeitVerwijderen) \
    X(ActPersoonFeitWijzigen) \
    X(ActPersoonGezinKoppelenDochter) \
    X(ActPersoonGezinKoppelenMoeder) \
    X(ActPersoonGezinKoppelenPartner) \
    X(ActPersoonGezinKoppelenVader) \
    X(ActPersoonGezinKoppelenZoon) \
    X(ActPersoonGezinOntkoppelenKind) \
    X(ActPersoonGezinOntkoppelenOuder) \
    X(ActPersoonGezinOntkoppelenPartner) \
    X(ActPersoonGroepToevoegenAanNieuweGroep) \
    X(ActPersoonNieuw) \
    X(ActPersoonOnlineZoekresultaat) \
    X(ActPersoonRapportenNageslachtGrafisch) \
    X(ActPersoonRapportenNageslachtTekst) \
    X(ActPersoonRapportenPersoonskaart) \
    X(ActPersoonRapportenVoorgeslachtGrafisch) \
    X(ActPersoonRapportenVoorgeslachtTekst) \
    X(ActPersoonReferentieOpheffen) \
    X(ActPersoonReferentiepersoonMaakReferentiepersoon) \
    X(ActPersoonSamenvatting) \
    X(ActPersoonVerwijder) \
    X(ActStamboomAlleBladwijzersVerwijderen) \
    X(ActStamboomBestandOpschonen) \
    X(ActStamboomBestandscontroleEnReparatie) \
    X(ActStamboomControleerGegevens) \
    X(ActStamboomEigenschappen) \
    X(ActStamboomGaNaarMoeder) \
    X(ActStamboomGaNaarReferentiepersoon) \
    X(ActStamboomGaNaarVader) \
    X(ActStamboomGaNaarVolgendePersoonInPersonenlijst) \
    X(ActStamboomGaNaarVolgendePersoonInVenster) \
    X(ActStamboomGaNaarVorigePersoonInPersonenlijst) \
    X(ActStamboomGaNaarVorigePersoonInVenster) \
    X(ActStamboomLijstUitgeslotenDubbelenVullen) \
    X(ActStamboomOnderhoudHuidigeveld) \
    X(ActStamboomSamenvoegen) \
    X(ActStamboomTussenvoegselsConverteren) \
    X(ActStamboomUitgeslotenDubbelen) \
    X(ActStamboomZoeken) \
    X(ActTonenAantekeningen) \
    X(ActTonenDebugvenster) \
    X(ActTonenGroepen) \
    X(ActTonenHoofdvensterKnoppenbalkBestand) \
    X(ActTonenHoofdvensterKnoppenbalkGaNaar) \
    X(ActTonenHoofdvensterKnoppenbalkGaNaarGekoppeldePersonen) \
    X(ActTonenHoofdvensterKnoppenbalkHelp) \
    X(ActTonenHoofdvensterKnoppenbalkOverig) \
    X(ActTonenHoofdvensterKnoppenbalkPersoon) \
    X(ActTonenHoofdvensterKnoppenbalkRapporten) \
    X(ActTonenHoofdvensterKnoppenbalkVensters) \
    X(ActTonenHoofdvensterKnoppenbalkZoek) \
    X(ActTonenHoofdvensterLeeftijdoverzicht) \
    X(ActTonenHoofdvensterNotitie) \
    X(ActTonenHoofdvensterPanelMateriaal) \
    X(ActTonenHoofdvensterStandaardInstelling) \
    X(ActTonenKalender) \
    X(ActTonenMateriaal) \
    X(ActTonenMyHeritageMonitor) \
    X(ActTonenPersonenlijst) \
    X(ActTonenRapportageWizard) \
    X(ActTonenRapporten) \
    X(ActTonenStandaardInstellingAlleVensters) \
    X(ActTonenStandaardInstellingHuidigVenster) \
    X(ActTonenVensters) \
    X(ActTonenVerwantschap) \
    X(mitLog) \
    X(MenuItemStamboomOnderhoudCode) \
    X(MenuItemStamboomOnderhoudVoornaam) \
    X(MenuItemStamboomOnderhoudTussenvoegsel) \
    X(MenuItemStamboomOnderhoudAchternaam) \
    X(MenuItemStamboomOnderhoudVermeld) \
    X(MenuItemStamboomOnderhoudStraat) \
    X(MenuItemStamboomOnderhoudPlaats) \
    X(MenuItemStamboomOnderhoudLand) \
    X(MenuItemStamboomOnderhoudHeerlijkheid) \
    X(MenuItemStamboomOnderhoudOnderscheiding) \
    X(MenuItemStamboomOnderhoudPredikaat) \
    X(MenuItemStamboomOnderhoudTitel) \
    X(MenuItemStamboomOnderhoudOpleiding) \
    X(MenuItemStamboomOnderhoudBeroep) \
    X(MenuItemStamboomOnderhoudFunctie) \
    X(MenuItemStamboomOnderhoudReligie) \
    X(MenuItemStamboomOnderhoudOorzaakoverlijden) \
    X(MenuItemStamboomOnderhoudRedenscheiding) \
    X(MenuItemStamboomOnderhoudUitzoeken) \
    X(MenuItemStamboomOnderhoudBronnen) \
    X(MenuItemStamboomOnderhoudNotities) \
    X(MenuItemStamboomOnderhoudCategorie) \
    X(MenuItemStamboomOnderhoudMateriaal) \
    X(MenuItemStamboomOnderhoudGroepen)

enum class ActieId : uint16_t {
#define KESTRUM_ACTIE_ID(naam) naam,
    KESTRUM_ACTIES(KESTRUM_ACTIE_ID)
#undef KESTRUM_ACTIE_ID
};

inline constexpr int AantalActies = 0
#define KESTRUM_ACTIE_TEL(naam) +1
    KESTRUM_ACTIES(KESTRUM_ACTIE_TEL)
#undef KESTRUM_ACTIE_TEL
    ;

// The action's object name: the symbol's own name.
QString Actienaam(ActieId actie);
// The action that carries this object name, for names that come from outside the code (a
// language file, a test walking the menus).
std::optional<ActieId> ActieVoorNaam(QStringView naam);
// The maintenance item of the text list with this index (0 to 23).
ActieId Onderhoudsactie(int lijst);
