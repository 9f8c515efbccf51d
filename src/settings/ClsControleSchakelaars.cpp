/*
 * Defines the shared check switches: flags off, similarity 85, until set.
 */
#include "settings/ClsControleSchakelaars.h"

namespace Nsprogrammasettings {
ClsControleSchakelaars Check;
}
