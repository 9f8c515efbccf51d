#pragma once
// The backup job (thread name "Veiligheidskopie"): writes the archive of NsVeiligheidskopie
// on a worker thread, shows its progress on the dialog's bar, asks the dialog to show the
// free-space message, and ends with the dialog's end call in every case: written, stopped
// or failed (with the reason). The archive is written beside its name, read through and
// only then put in place, so a failed or stopped backup leaves what was at the path.

#include "maintenance/ClsVeiligheidskopie.h"
#include "platform/ClsThreadBasis.h"

#include <QString>
#include <cstdint>
#include <vector>

// What the backup job tells the dialog it runs under, on the main thread.
class ClsVeiligheidskopieDialoog {
public:
    virtual ~ClsVeiligheidskopieDialoog() = default;
    virtual void toonVoortgang(int32_t maximum, int32_t positie) = 0;
    // Returns when the user has read it.
    virtual void toonWeinigRuimte(const QString& melding) = 0;
    virtual void kopieKlaar(NsVeiligheidskopie::Kopieuitslag uitslag, const QString& fout) = 0;
};

class ClsThreadVeiligheidskopie : public ClsThreadBasis {
public:
    // Created suspended; dialoog may be null.
    ClsThreadVeiligheidskopie(QString archiefPad, ClsVeiligheidskopieInhoud inhoud, ClsVeiligheidskopieDialoog* dialoog);
    ~ClsThreadVeiligheidskopie() override;

    // The bar's maximum: the material paths (when there is a material folder) and the two
    // main files.
    int32_t totaalMax() const { return NsVeiligheidskopie::Voortgangsmaximum(m_inhoud); }
    // The result, valid once the job has ended.
    NsVeiligheidskopie::Kopieuitslag uitslag() const { return m_uitslag; }
    const QString& foutTekst() const { return m_fout; }
    // The media files in the written archive, valid once the job has ended.
    int32_t aantalMateriaal() const { return m_aantalMateriaal; }
    // The material it left out and why, valid once the job has ended.
    const std::vector<NsVeiligheidskopie::WeggelatenMateriaal>& weggelatenMateriaal() const { return m_weggelaten; }

protected:
    void voerUit() override;

private:
    const QString m_archiefPad;
    const ClsVeiligheidskopieInhoud m_inhoud;
    ClsVeiligheidskopieDialoog* m_dialoog;
    NsVeiligheidskopie::Kopieuitslag m_uitslag = NsVeiligheidskopie::Kopieuitslag::Mislukt;
    QString m_fout;
    int32_t m_aantalMateriaal = 0;
    std::vector<NsVeiligheidskopie::WeggelatenMateriaal> m_weggelaten;
};
