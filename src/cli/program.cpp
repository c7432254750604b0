#include "cli/program.h"

namespace lanmora {

Program::Program(LabOptions options) : lab_(std::move(options)) {}

}  // namespace lanmora
