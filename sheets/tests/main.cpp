#include "platform/testing.h"

VORNA_TEST_MAIN_CORE
