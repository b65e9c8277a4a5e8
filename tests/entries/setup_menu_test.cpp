#include "entries_fixture.h"
