// The whole simulator of one running program, as both shells drive it: the Lab and, on top of
// it, the subsystems that use it.
#pragma once

#include "core/lab.h"

namespace lanmora {

class Program {
 public:
  explicit Program(LabOptions options);

  Lab& lab() { return lab_; }

 private:
  Lab lab_;
};

}  // namespace lanmora
