#pragma once
// A person's summary inside another window, every person row in the colour of the
// person's place towards the reference person. The merge-entry window shows two.

#include "ui/person/SummaryLine.h"

#include <QString>
#include <QWidget>

class ClsDatabase;
class ClsPersoonRecord;
class ClsSamenvattingVlak;

class TCmpSamenvatting : public QWidget {
    Q_OBJECT
public:
    // The database is not owned; null takes the open tree.
    explicit TCmpSamenvatting(QWidget* eigenaar, ClsDatabase* database = nullptr);
    ~TCmpSamenvatting() override;

    ClsSamenvattingVlak* PaintBox;
    int regelHoogte;   // taken once: a later font-size change does not reach a frame
    SummaryLines regels;

    // The summary of the person under the heading kop (untranslated); no person leaves
    // the frame empty.
    void Build(uint32_t persoonId, const QString& kop);
    void Wis();
    // Reference person "ColorTreeRoot", ancestors "ColorAncestors", descendants
    // "ColorDescendants", others their own colour when it is switched on, else
    // "ColorStandard".
    static int32_t persoonKleur(const ClsPersoonRecord& persoon);

private:
    ClsDatabase* database;
};
