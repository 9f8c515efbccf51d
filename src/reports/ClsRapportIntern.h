#pragma once
// The one builder of the program's small HTML documents (lists, summaries, check results).
// The constructor writes the head and style sheet; the user appends the body as HTML to
// tekst; finish() adds the footer, writes the file as UTF-8 without a byte-order mark and,
// without an output file, shows it in a new preview. The object lives on the user's stack:
// when the user's scope is left without finish() (an exception passing through), the
// destructor finishes what was built and logs a failure instead of throwing.

#include "platform/ClsDiensten.h"

#include <QString>
#include <functional>

class ClsRapportIntern {
public:
    // titel is plain text (it is escaped into the title element); bestandsnaam is the
    // output file, or empty for a temporary file in a new job folder that is then shown.
    ClsRapportIntern(const QString& titel, QString bestandsnaam);
    ~ClsRapportIntern();
    ClsRapportIntern(const ClsRapportIntern&) = delete;
    ClsRapportIntern& operator=(const ClsRapportIntern&) = delete;

    // Footer, file, preview; runs once. Throws std::runtime_error when the folder or the
    // file cannot be written (nothing is shown then).
    void finish();

    // The file written by finish(); empty before.
    const QString& pad() const { return m_pad; }

    // The document; users append HTML.
    QString tekst;

    // finish() shows the written document through ClsDiensten::voorbeeldopener under its
    // title: the program start installs the preview's; without one nothing is shown.

    static constexpr char16_t Documentnaam[] = u"tmpkestrum.html";

private:
    QString bestandsnaam;
    QString m_titel;
    QString m_pad;
    bool m_klaar = false;
};
