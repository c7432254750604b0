// Facts about the machine the program runs on.
#pragma once

#include <string>

namespace lanmora {

// Hardware address of the first network adapter that is not the loopback, as twelve upper-case
// hexadecimal digits; empty when there is none.
std::string readMachineIdentity();

}  // namespace lanmora
