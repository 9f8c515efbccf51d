#pragma once
// The three standard reports of the Person menu (Persoonskaart, Nageslacht, Voorgeslacht)
// for the person shown. The template of each is a preference of "PreferencesReportPath"
// (its default in the program's template folders); the text and graphic variants of a
// report are told apart by the action's Tag. Running a template belongs to the report
// subsystem, which installs RunReport; until then the commands are not offered.

#include <QString>
#include <Qt>
#include <cstdint>
#include <functional>

class ClsHoofdvensterToegang;
class ClsPersoonRecord;
class QWidget;

class ClsPersoonRapporten {
public:
    enum class Rapport { Persoonskaart, Nageslacht, Voorgeslacht };

    // Runs the template for a copy of the person; the keys held choose what that means
    // (settings first, opening the template, or the report itself), the runner's to decide.
    // It reports a missing template itself.
    using Rapportstarter = std::function<void(QWidget* venster, const ClsPersoonRecord& persoon, const QString& sjabloon,
                                              bool ctrl, bool shift, bool alt, bool laatste)>;

    explicit ClsPersoonRapporten(ClsHoofdvensterToegang& venster);

    Rapportstarter RunReport;
    // The keys held at this moment (tests replace it).
    std::function<Qt::KeyboardModifiers()> toetsen;

    // The template of a report and variant (tag 0 text, any other graphic; Persoonskaart
    // has one form).
    static QString SjabloonPad(Rapport rapport, int32_t tag);
    // The command; no action line. Nothing without a person shown or a runner.
    void Uitvoeren(Rapport rapport, int32_t tag);

private:
    ClsHoofdvensterToegang& m_venster;
};
