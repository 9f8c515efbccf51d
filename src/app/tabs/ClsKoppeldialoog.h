#pragma once
// What the panels use of the add-or-link dialog: show it for a request and, when the user
// chose OK (1) or "Volgende" (4), hand back the chosen or added person and kind in the
// request. Cancel is 2. The window gives its one dialog (ClsKoppelvenster); tests give a
// script.

#include "store/ClsPersoonNieuw.h"

class TFrmKoppelen;

class ClsKoppeldialoog {
public:
    virtual ~ClsKoppeldialoog() = default;
    virtual int Toon(ClsPersoonNieuw& verzoek, int helpContext) = 0;
};

// The program's add-or-link dialog behind the interface; not owned.
class ClsKoppelvenster final : public ClsKoppeldialoog {
public:
    explicit ClsKoppelvenster(TFrmKoppelen& dialoog) : m_dialoog(dialoog) {}
    int Toon(ClsPersoonNieuw& verzoek, int helpContext) override;

private:
    TFrmKoppelen& m_dialoog;
};
