// A function of the loaded program: its instructions in program order and its labels.
// The loader builds it; Execute is the interpreter. Used only inside the machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lib/Opcode.h"
#include "vm/Function.h"
#include "vm/Value.h"

namespace vm {

using lib::Opcode;

struct SInstruction {
  Opcode opcode = Opcode::Null;
  std::string operand;  // as written, trimmed
  // What the loader works out once so that execution need not: the literal of a push,
  // the bytes of a pushdata, the line of a debug_line, the position of a jump's label.
  std::shared_ptr<CValue> constant;
  std::int64_t line = 0;
  std::size_t target = kNoTarget;
  // The callee a call found last, valid while the function table keeps its version.
  IFunction* callee = nullptr;
  std::uint64_t calleeVersion = 0;
  // The variable that pushref, popvar or popref found last: a local within the execution
  // that found it, a global for good (map entries stay put and are never removed).
  CValue* variable = nullptr;
  std::uint64_t variableExecution = kNoExecution;

  static constexpr std::size_t kNoTarget = SIZE_MAX;
  static constexpr std::uint64_t kNoExecution = 0;
  static constexpr std::uint64_t kEveryExecution = UINT64_MAX;
};

class CFunction : public IFunction {
public:
  explicit CFunction(std::string name) : name(std::move(name)) {}

  std::string GetName() const override { return name; }
  bool Execute(CVirtualMachine* machine, ValueStack* stack, CallFrameStack* frames) override;
  bool IsInternal() const override { return false; }
  bool IsEmpty() const override;

  bool HasDebugInfo() const { return hasDebugInfo; }

  // Appends an instruction, working out what it needs once.
  void AddInstruction(Opcode opcode, std::string operand);
  // Appends a null instruction and maps the name to it; a later definition wins.
  void AddLabel(const std::string& label);
  // Gives each jump the position of its label, once the function's labels are complete.
  void ResolveJumps();

private:
  std::size_t FindLabel(const std::string& label) const;
  static bool Fail(CVirtualMachine& machine, CallFrameStack* frames, const std::string& message);

  std::string name;
  std::vector<SInstruction> code;  // positions are indices, so appending keeps them valid
  std::map<std::string, std::size_t> labels;
  bool hasDebugInfo = false;
};

}  // namespace vm
