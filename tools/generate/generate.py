#!/usr/bin/env python3
"""Writes the component code of every context from the components.toml files under src/.

usage: generate.py [--list] --out DIR FILE.toml...

A components.toml declares the components of one folder:

    namespace = "Core.PlayerData"        # default namespace of its components
    cleanup_order = 20                   # where this file's clean-ups stand (lower runs first);
                                         # a component may give its own cleanup_order
    includes = ["engine/scene/handle.h"] # headers that the field types need
    forward = ["namespace Core::Ui { class UiRootSchema; }"]

    [[enum]]
    name = "RoomState"
    namespace = "Game"
    values = ["Hide", "Locked", "OnSale", "Purchased", "Open"]

    [[component]]
    name = "PlayerMoney"                 # class PlayerMoneyComponent
    contexts = ["Game"]
    fields = [{ name = "value", type = "int" }]
    event = "self"                       # or "any": listeners on entities of their own
    savable = true                       # part of save records
    unique = false                       # at most one entity of its context carries it
    prefix = "is"                        # accessor prefix of a flag
    cleanup = "remove"                   # or "destroy": lives for one frame
    suffix = true                        # false: the class has no "Component" ending
    index = "primary"                    # on a one-field component: a primary entity index
    doc = "The player's money."

The contexts themselves are declared once, in the file that has a [contexts] table.
Registry order is the sorting rule: full type names compared without regard to case.
"""
import argparse
import os
import sys
import tomllib
from dataclasses import dataclass, field as dc_field

SCALARS = {
    "int": "int32_t",
    "float": "float",
    "bool": "bool",
    "string": "std::string",
    "vec2": "glm::vec2",
    "vec3": "glm::vec3",
    "quat": "glm::quat",
}
BY_VALUE = {"int32_t", "float", "bool", "int64_t", "uint32_t", "double"}


@dataclass
class Field:
    name: str
    type: str

    @property
    def param(self):
        return "new" + self.name[0].upper() + self.name[1:]

    @property
    def arg_type(self):
        return self.type if self.type in BY_VALUE or self.type.endswith("*") else f"const {self.type}&"


@dataclass
class Enum:
    name: str
    namespace: str
    values: list

    @property
    def cpp(self):
        return f"{self.namespace.replace('.', '::')}::{self.name}" if self.namespace else self.name


@dataclass
class Component:
    name: str
    namespace: str
    contexts: list
    fields: list
    doc: str = ""
    event: str = ""
    savable: bool = False
    unique: bool = False
    prefix: str = "is"
    cleanup: str = ""
    suffix: bool = True
    index: str = ""
    cleanup_rank: tuple = (0, 0)
    listener_of: object = None  # the event component whose listeners this list holds
    listener_context: str = ""
    enum: object = None

    @property
    def class_name(self):
        return self.name + "Component" if self.suffix else self.name

    @property
    def full_name(self):
        return f"{self.namespace}.{self.class_name}" if self.namespace else self.class_name

    @property
    def cpp(self):
        return f"::{self.namespace.replace('.', '::')}::{self.class_name}" if self.namespace else f"::{self.class_name}"

    @property
    def lower(self):
        return self.name[0].lower() + self.name[1:]

    @property
    def is_flag(self):
        return not self.fields


@dataclass
class Context:
    name: str
    components: list = dc_field(default_factory=list)

    @property
    def entity(self):
        return self.name + "Entity"

    @property
    def klass(self):
        return self.name + "Context"

    @property
    def matcher(self):
        return self.name + "Matcher"

    @property
    def lookup(self):
        return self.name + "ComponentsLookup"

    @property
    def lower(self):
        return self.name[0].lower() + self.name[1:]


def fail(message):
    sys.exit(f"generate.py: {message}")


def event_names(component, context, shared):
    """Names of an event's listener list, interface, notifier and registration operation."""
    base = ("Any" if component.event == "any" else "") + (context.name if shared else "") + component.name
    return {
        "list": base + "Listener",
        "interface": "I" + base + "Listener",
        "method": "On" + ("Any" if component.event == "any" else "") + component.name,
        "system": base + "EventSystem",
        "sort": component.name,
    }


def load(paths):
    contexts = None
    enums = {}
    components = []
    includes, forwards = [], []
    for path in paths:
        with open(path, "rb") as file:
            data = tomllib.load(file)
        if "contexts" in data:
            if contexts is not None:
                fail(f"{path}: contexts are declared twice")
            contexts = {name: Context(name) for name in data["contexts"]["names"]}
        namespace = data.get("namespace", "")
        rank = data.get("cleanup_order", 1000)
        includes += [i for i in data.get("includes", []) if i not in includes]
        forwards += [f for f in data.get("forward", []) if f not in forwards]
        for raw in data.get("enum", []):
            enum = Enum(raw["name"], raw.get("namespace", namespace), raw["values"])
            if enum.name in enums:
                fail(f"{path}: enum {enum.name} is declared twice")
            enums[enum.name] = enum
        for order, raw in enumerate(data.get("component", [])):
            known = {"name", "namespace", "contexts", "fields", "doc", "event", "savable", "unique",
                     "prefix", "cleanup", "cleanup_order", "suffix", "index"}
            unknown = set(raw) - known
            if unknown:
                fail(f"{path}: component {raw.get('name')}: unknown keys {sorted(unknown)}")
            fields = [Field(f["name"], SCALARS.get(f["type"], f["type"])) for f in raw.get("fields", [])]
            component = Component(
                name=raw["name"], namespace=raw.get("namespace", namespace), contexts=raw["contexts"],
                fields=fields, doc=raw.get("doc", ""), event=raw.get("event", ""),
                savable=raw.get("savable", False), unique=raw.get("unique", False),
                prefix=raw.get("prefix", "is"), cleanup=raw.get("cleanup", ""),
                suffix=raw.get("suffix", True), index=raw.get("index", ""),
                cleanup_rank=(raw.get("cleanup_order", rank), order))
            if component.event not in ("", "self", "any"):
                fail(f"{path}: {component.name}: event must be self or any")
            if component.cleanup not in ("", "remove", "destroy"):
                fail(f"{path}: {component.name}: cleanup must be remove or destroy")
            if component.savable and len(fields) != 1:
                fail(f"{path}: {component.name}: a savable component has exactly one field")
            if component.index and len(fields) != 1:
                fail(f"{path}: {component.name}: an indexed component has exactly one field")
            components.append(component)
    if contexts is None:
        fail("no file declares the contexts")
    for component in components:
        if component.savable:
            kind = component.fields[0].type
            component.enum = next((e for e in enums.values() if e.cpp == kind or e.cpp.endswith("::" + kind)), None)
            if kind not in ("int32_t", "bool") and component.enum is None:
                fail(f"{component.name}: a savable field is an int, a bool or a declared enum")
        for name in component.contexts:
            if name not in contexts:
                fail(f"{component.name}: unknown context {name}")
            contexts[name].components.append(component)
    # Listener lists are components of their own, in the global namespace.
    for context in contexts.values():
        for component in list(context.components):
            if not component.event:
                continue
            shared = len(component.contexts) > 1
            names = event_names(component, context, shared)
            listener = Component(
                name=names["list"], namespace="", contexts=[context.name],
                fields=[Field("value", f"std::vector<{names['interface']}*>")],
                doc=f"Listeners of {component.name}.", listener_of=component,
                listener_context=context.name)
            context.components.append(listener)
    for context in contexts.values():
        seen = set()
        for component in context.components:
            if component.name in seen:
                fail(f"{context.name}: component {component.name} is declared twice")
            seen.add(component.name)
        context.components.sort(key=lambda c: c.full_name.lower())
    return contexts, enums, includes, forwards


class Writer:
    def __init__(self, out):
        self.out = out
        self.files = {}

    def write(self, name, text):
        self.files[name] = text

    def flush(self):
        os.makedirs(self.out, exist_ok=True)
        for name, text in self.files.items():
            path = os.path.join(self.out, name)
            old = None
            if os.path.exists(path):
                with open(path) as file:
                    old = file.read()
            if old != text:  # keep timestamps, so that unchanged files don't rebuild
                with open(path, "w") as file:
                    file.write(text)


HEADER = "// Generated from the components.toml files by tools/generate/generate.py. Do not edit.\n"


def open_ns(namespace):
    return f"namespace {namespace.replace('.', '::')} {{\n" if namespace else ""


def close_ns(namespace):
    return f"}}  // namespace {namespace.replace('.', '::')}\n" if namespace else ""


def write_enums(writer, enums):
    lines = [HEADER, "#pragma once\n", "#include <cstdint>", "#include <optional>", "#include <string_view>\n",
             "namespace ecs {", "// The declared values of an enum, for its bounds and its names.",
             "template <class TEnum>", "struct EnumTraits;", "}  // namespace ecs\n"]
    for enum in enums.values():
        lines.append(open_ns(enum.namespace) + f"enum class {enum.name} : int32_t {{")
        for number, value in enumerate(enum.values):
            lines.append(f"    {value} = {number},")
        lines.append("};\n" + close_ns(enum.namespace))
        names = ", ".join(f'"{v}"' for v in enum.values)
        values = ", ".join(f"{enum.cpp}::{v}" for v in enum.values)
        lines.append(f"""template <>
struct ecs::EnumTraits<{enum.cpp}> {{
    static constexpr int count = {len(enum.values)};
    static constexpr const char* names[] = {{{names}}};
    static constexpr {enum.cpp} values[] = {{{values}}};
    static std::optional<int32_t> FromName(std::string_view name) {{
        for (int i = 0; i < count; ++i)
            if (name == names[i]) return int32_t(values[i]);
        return std::nullopt;
    }}
}};
""")
    writer.write("enums.h", "\n".join(lines))


def write_components(writer, contexts, includes, forwards):
    components = []
    for context in contexts.values():
        for component in context.components:
            if component not in components:
                components.append(component)
    lines = [HEADER, "#pragma once\n", "#include <cstdint>", "#include <memory>", "#include <string>",
             "#include <vector>\n", "#include <glm/gtc/quaternion.hpp>", "#include <glm/vec2.hpp>",
             "#include <glm/vec3.hpp>\n", '#include "ecs/component.h"', '#include "generated/enums.h"',
             '#include "generated/listeners_fwd.h"']
    if any(c.savable for c in components):
        lines.append('#include "flow/data_storage/savable_data.h"')
    lines += [f'#include "{i}"' for i in includes] + [""] + forwards + [""]
    for component in sorted(components, key=lambda c: (c.namespace, c.name)):
        bases = ["::ecs::IComponent"]
        if component.savable:
            bases.append("::Core::DataStorage::ISavableData")
        lines.append(open_ns(component.namespace).rstrip("\n"))
        if component.doc:
            lines.append(f"// {component.doc}")
        lines.append(f"struct {component.class_name} final : {', '.join('public ' + b for b in bases)} {{")
        for f in component.fields:
            lines.append(f"    {f.type} {f.name}{{}};")
        if component.savable:
            f = component.fields[0]
            if component.enum:
                lines.append("    ::Core::DataStorage::StoredValue GetValue() const override { return int64_t(value); }")
                lines.append(f"    void SetValue(const ::Core::DataStorage::StoredValue& stored) override {{\n"
                             f"        value = {f.type}(::Core::DataStorage::ToEnum(stored, ::ecs::EnumTraits<{component.enum.cpp}>::FromName));\n    }}")
            elif f.type == "bool":
                lines.append("    ::Core::DataStorage::StoredValue GetValue() const override { return value; }")
                lines.append("    void SetValue(const ::Core::DataStorage::StoredValue& stored) override {\n"
                             "        value = ::Core::DataStorage::ToBool(stored);\n    }")
            else:
                lines.append("    ::Core::DataStorage::StoredValue GetValue() const override { return int64_t(value); }")
                lines.append("    void SetValue(const ::Core::DataStorage::StoredValue& stored) override {\n"
                             "        value = ::Core::DataStorage::ToInt32(stored);\n    }")
        lines.append("};")
        lines.append(close_ns(component.namespace))
    writer.write("components.h", "\n".join(lines))


def write_listeners(writer, contexts):
    fwd = [HEADER, "#pragma once\n"] + [f"class {c.entity};" for c in contexts.values()]
    full = [HEADER, "#pragma once\n", '#include "generated/components.h"', ""]
    for context in contexts.values():
        for component in context.components:
            if not component.listener_of:
                continue
            event = component.listener_of
            names = event_names(event, context, len(event.contexts) > 1)
            fwd.append(f"class {names['interface']};")
            args = "".join(f", {f.arg_type} {f.name}" for f in event.fields)
            full.append(f"class {names['interface']} {{\npublic:\n"
                        f"    virtual void {names['method']}({context.entity}& entity{args}) = 0;\n\n"
                        f"protected:\n    ~{names['interface']}() = default;\n}};\n")
    writer.write("listeners_fwd.h", "\n".join(fwd) + "\n")
    writer.write("listeners.h", "\n".join(full))


def write_lookup(writer, context):
    h = [HEADER, "#pragma once\n", '#include "ecs/component.h"', "", f"struct {context.lookup} {{"]
    for number, component in enumerate(context.components):
        h.append(f"    static constexpr int {component.name} = {number};")
    h.append(f"    static constexpr int TotalComponents = {len(context.components)};")
    h.append("    static const std::vector<std::string>& componentNames();")
    h.append("    static const std::vector<::ecs::ComponentType>& componentTypes();")
    h.append("    static ::ecs::ContextInfo contextInfo();")
    h.append("};\n")
    c = [HEADER, f'#include "generated/{context.lower}_components_lookup.h"\n',
         '#include "generated/listeners.h"\n',
         f"const std::vector<std::string>& {context.lookup}::componentNames() {{",
         "    static const std::vector<std::string> names = {"]
    c += [f'        "{component.name}",' for component in context.components]
    c += ["    };", "    return names;", "}\n",
          f"const std::vector<::ecs::ComponentType>& {context.lookup}::componentTypes() {{"]
    flags = [component for component in context.components if component.is_flag]
    if flags:
        c.append("    // A flag's one instance, which all its holders share.")
    c += [f"    static {component.cpp} {component.lower}Flag;" for component in flags]
    c += ["    static const std::vector<::ecs::ComponentType> types = {"]
    for component in context.components:
        flag = f", &{component.lower}Flag" if component.is_flag else ""
        c.append(f'        {{"{component.full_name}", []() -> std::unique_ptr<::ecs::IComponent> {{ '
                 f"return std::make_unique<{component.cpp}>(); }}{flag}}},")
    c += ["    };", "    return types;", "}\n",
          f"::ecs::ContextInfo {context.lookup}::contextInfo() {{",
          f'    return {{"{context.name}", componentNames(), componentTypes()}};', "}"]
    writer.write(f"{context.lower}_components_lookup.h", "\n".join(h))
    writer.write(f"{context.lower}_components_lookup.cpp", "\n".join(c) + "\n")


def shared_components(contexts):
    found = []
    for context in contexts.values():
        for component in context.components:
            if len(component.contexts) > 1 and component not in found:
                found.append(component)
    return found


def value_signature(component):
    return ", ".join(f"{f.arg_type} {f.param}" for f in component.fields)


TRIVIAL = BY_VALUE | {"glm::vec2", "glm::vec3", "glm::vec4", "glm::quat"}


def in_place_replacement(component, idx):
    """The part of a Replace that writes into the present instance when nothing can read the
    value it replaces. A value of several fields is copied first, so that an argument that reads
    the instance being written still reads its old value; only plain values are copied so."""
    fields = component.fields
    copied = len(fields) > 1
    if copied and not all(f.type in TRIVIAL or f.type.endswith("*") or is_enum(f.type) for f in fields):
        return ""
    lines = [f"    if (::ecs::IComponent* present = InPlaceReplacement({idx})) {{"]
    if copied:
        lines += [f"        const {f.type} {f.name} = {f.param};" for f in fields]
    lines.append(f"        auto& made = static_cast<{component.cpp}&>(*present);")
    lines += [f"        made.{f.name} = {f.name if copied else f.param};" for f in fields]
    lines += [f"        ReplacedInPlace({idx}, present);", "        return;", "    }"]
    return "\n".join(lines) + "\n"


def is_enum(kind):
    return any(e.cpp == kind or e.cpp.endswith("::" + kind) for e in ENUMS.values())


ENUMS = {}


def write_entity(writer, context, contexts):
    shared = [c for c in shared_components(contexts) if context.name in c.contexts]
    h = [HEADER, "#pragma once\n", '#include "ecs/entity.h"', '#include "generated/components.h"',
         f'#include "generated/{context.lower}_components_lookup.h"', '#include "generated/entity_interfaces.h"',
         "", f"class {context.entity} : public ::ecs::Entity"
         + "".join(f", public I{c.name}Entity" for c in shared) + " {", "public:"]
    c = [HEADER, f'#include "generated/{context.lower}_entity.h"\n', '#include "ecs/context.h"', '#include "generated/listeners.h"\n']
    for component in context.components:
        idx = f"{context.lookup}::{component.name}"
        if component.is_flag:
            prop = component.prefix + component.name
            h.append(f"    bool {prop}() const {{ return HasComponent({idx}); }}")
            h.append(f"    void {prop}(bool value);")
            c.append(f"void {context.entity}::{prop}(bool value) {{\n"
                     f"    if (value == {prop}()) return;\n"
                     f"    if (value)\n        SetFlag({idx});\n"
                     f"    else\n        ClearFlag({idx});\n}}\n")
            continue
        virt = " override" if component in shared else ""
        h.append(f"    bool has{component.name}() const{virt} {{ return HasComponent({idx}); }}")
        h.append(f"    const {component.cpp}& {component.lower}() const{virt} {{\n"
                 f"        return static_cast<const {component.cpp}&>(*GetComponent({idx}));\n    }}")
        h.append(f"    void Add{component.name}({value_signature(component)}){virt};")
        h.append(f"    void Replace{component.name}({value_signature(component)}){virt};")
        h.append(f"    void Remove{component.name}(){virt} {{ RemoveComponent({idx}); }}")
        assign = "".join(f"    made.{f.name} = {f.param};\n" for f in component.fields)
        c.append(f"void {context.entity}::Add{component.name}({value_signature(component)}) {{\n"
                 f"    auto& made = static_cast<{component.cpp}&>(*CreateComponent({idx}));\n"
                 f"{assign}    AddComponent({idx}, &made);\n}}\n")
        c.append(f"void {context.entity}::Replace{component.name}({value_signature(component)}) {{\n"
                 + in_place_replacement(component, idx)
                 + f"    auto& made = static_cast<{component.cpp}&>(*CreateComponent({idx}));\n"
                 f"{assign}    ReplaceComponent({idx}, &made);\n}}\n")
        if component.listener_of:
            event = component.listener_of
            names = event_names(event, context, len(event.contexts) > 1)
            interface = names["interface"]
            base = names["list"][:-len("Listener")]
            h.append(f"    void Add{base}Listener({interface}* value);")
            h.append(f"    void Remove{base}Listener({interface}* value, bool removeComponentWhenEmpty = true);")
            c.append(f"void {context.entity}::Add{base}Listener({interface}* value) {{\n"
                     f"    std::vector<{interface}*> listeners;\n"
                     f"    if (has{component.name}()) listeners = {component.lower}().value;\n"
                     f"    listeners.push_back(value);\n"
                     f"    Replace{component.name}(std::move(listeners));\n}}\n")
            c.append(f"void {context.entity}::Remove{base}Listener({interface}* value, bool removeComponentWhenEmpty) {{\n"
                     f"    std::vector<{interface}*> listeners = {component.lower}().value;\n"
                     f"    auto found = std::find(listeners.begin(), listeners.end(), value);\n"
                     f"    if (found != listeners.end()) listeners.erase(found);\n"
                     f"    if (removeComponentWhenEmpty && listeners.empty())\n"
                     f"        Remove{component.name}();\n"
                     f"    else\n        Replace{component.name}(std::move(listeners));\n}}\n")
    h.append("};\n")
    c.insert(2, "#include <algorithm>\n")
    writer.write(f"{context.lower}_entity.h", "\n".join(h))
    writer.write(f"{context.lower}_entity.cpp", "\n".join(c))


def write_entity_interfaces(writer, contexts):
    lines = [HEADER, "#pragma once\n", '#include "generated/components.h"', ""]
    for component in shared_components(contexts):
        sig = value_signature(component)
        lines += [f"// Accessors of {component.name}, which several contexts hold.",
                  f"class I{component.name}Entity {{", "public:",
                  f"    virtual const {component.cpp}& {component.lower}() const = 0;",
                  f"    virtual bool has{component.name}() const = 0;",
                  f"    virtual void Add{component.name}({sig}) = 0;",
                  f"    virtual void Replace{component.name}({sig}) = 0;",
                  f"    virtual void Remove{component.name}() = 0;", "",
                  "protected:", f"    ~I{component.name}Entity() = default;", "};", ""]
    writer.write("entity_interfaces.h", "\n".join(lines))


def write_matcher(writer, context):
    h = [HEADER, "#pragma once\n", "#include <initializer_list>\n", '#include "ecs/matcher.h"', "",
         f"struct {context.matcher} {{"]
    c = [HEADER, f'#include "generated/{context.lower}_matcher.h"\n',
         f'#include "generated/{context.lower}_components_lookup.h"\n',
         "namespace {", f"[[maybe_unused]] const ::ecs::Matcher& Single(int index) {{",
         f"    static std::vector<std::unique_ptr<::ecs::Matcher>> slots({len(context.components)});",
         "    auto& slot = slots[size_t(index)];", "    if (!slot) {",
         "        slot = std::make_unique<::ecs::Matcher>(::ecs::Matcher::AllOf({index}));",
         f"        slot->componentNames(&{context.lookup}::componentNames());", "    }",
         "    return *slot;", "}", "}  // namespace\n"]
    for component in context.components:
        h.append(f"    static const ::ecs::Matcher& {component.name}();")
        c.append(f"const ::ecs::Matcher& {context.matcher}::{component.name}() "
                 f"{{ return Single({context.lookup}::{component.name}); }}")
    h += ["    static ::ecs::Matcher AllOf(std::initializer_list<int> indices) { return ::ecs::Matcher::AllOf(indices); }",
          "    static ::ecs::Matcher AllOf(std::initializer_list<const ::ecs::Matcher*> matchers) { return ::ecs::Matcher::AllOf(matchers); }",
          "    static ::ecs::Matcher AnyOf(std::initializer_list<int> indices) { return ::ecs::Matcher::AnyOf(indices); }",
          "    static ::ecs::Matcher AnyOf(std::initializer_list<const ::ecs::Matcher*> matchers) { return ::ecs::Matcher::AnyOf(matchers); }",
          "};\n"]
    c.insert(3, "#include <memory>\n#include <vector>\n")
    writer.write(f"{context.lower}_matcher.h", "\n".join(h))
    writer.write(f"{context.lower}_matcher.cpp", "\n".join(c) + "\n")


def write_context(writer, context):
    uniques = [c for c in context.components if c.unique]
    h = [HEADER, "#pragma once\n", '#include "ecs/context.h"', f'#include "generated/{context.lower}_entity.h"',
         "", f"class {context.klass} final : public ::ecs::Context<{context.entity}> {{", "public:",
         f"    {context.klass}();"]
    c = [HEADER, f'#include "generated/{context.lower}_context.h"\n', "#include <fmt/format.h>\n",
         '#include "ecs/error.h"', f'#include "generated/{context.lower}_matcher.h"\n',
         f"{context.klass}::{context.klass}() : ::ecs::Context<{context.entity}>({context.lookup}::contextInfo(), 0) {{}}\n"]
    members = []
    for component in (c for c in context.components if c.index == "primary"):
        h.append(f"    // The entity index of {component.name}, found by name on first use.")
        h.append(f"    ::ecs::EntityIndexBase& {component.name}EntityIndex();")
        members.append(f"    ::ecs::EntityIndexBase* _{component.lower}EntityIndex = nullptr;")
        c.append(f"::ecs::EntityIndexBase& {context.klass}::{component.name}EntityIndex() {{\n"
                 f"    if (!_{component.lower}EntityIndex) _{component.lower}EntityIndex = &GetEntityIndex(\"{component.name}\");\n"
                 f"    return *_{component.lower}EntityIndex;\n}}\n")
    for component in uniques:
        entity_getter = f"{component.lower}Entity"
        h.append(f"    {context.entity}* {entity_getter}();")
        members.append(f"    ::ecs::Group* _{component.lower}Group = nullptr;")
        c.append(f"{context.entity}* {context.klass}::{entity_getter}() {{\n"
                 f"    if (!_{component.lower}Group) _{component.lower}Group = &GetGroup({context.matcher}::{component.name}());\n"
                 f"    return static_cast<{context.entity}*>(_{component.lower}Group->GetSingleEntity());\n}}\n")
        if component.is_flag:
            prop = component.prefix + component.name
            h.append(f"    bool {prop}() {{ return {entity_getter}() != nullptr; }}")
            h.append(f"    void {prop}(bool value);")
            c.append(f"void {context.klass}::{prop}(bool value) {{\n"
                     f"    {context.entity}* entity = {entity_getter}();\n"
                     f"    if (value == (entity != nullptr)) return;\n"
                     f"    if (value)\n        CreateEntity().{prop}(true);\n"
                     f"    else\n        entity->Destroy();\n}}\n")
        else:
            sig = value_signature(component)
            params = ", ".join(f.param for f in component.fields)
            h.append(f"    bool has{component.name}() {{ return {entity_getter}() != nullptr; }}")
            h.append(f"    const {component.cpp}& {component.lower}() {{ return {entity_getter}()->{component.lower}(); }}")
            h.append(f"    {context.entity}& Set{component.name}({sig});")
            h.append(f"    void Replace{component.name}({sig});")
            h.append(f"    void Remove{component.name}();")
            message = (f'"Could not set {component.name}!\\n" + info().name + " already has an entity with '
                       f'{component.full_name}!\\nYou should check if the context already has a '
                       f'{entity_getter} before setting it or use context.Replace{component.name}()."')
            c.append(f"{context.entity}& {context.klass}::Set{component.name}({sig}) {{\n"
                     f"    if (has{component.name}()) throw ::ecs::EcsError({message});\n"
                     f"    {context.entity}& entity = CreateEntity();\n"
                     f"    entity.Add{component.name}({params});\n    return entity;\n}}\n")
            c.append(f"void {context.klass}::Replace{component.name}({sig}) {{\n"
                     f"    if ({context.entity}* entity = {entity_getter}())\n"
                     f"        entity->Replace{component.name}({params});\n"
                     f"    else\n        Set{component.name}({params});\n}}\n")
            c.append(f"void {context.klass}::Remove{component.name}() {{ {entity_getter}()->Destroy(); }}\n")
    if members:
        h += ["", "private:", "    // The groups of the unique components and the entity indices, found once."] + members
    h.append("};\n")
    writer.write(f"{context.lower}_context.h", "\n".join(h))
    writer.write(f"{context.lower}_context.cpp", "\n".join(c))


def write_event_systems(writer, context, contexts):
    events = []
    for component in context.components:
        if component.listener_of:
            events.append((component.listener_of, component))
    shared_of = lambda e: len(e.contexts) > 1
    events.sort(key=lambda pair: pair[0].name.lower())
    group = f"{context.name}EventSystems"
    h = [HEADER, "#pragma once\n", '#include "core/systems/feature.h"', "", "class Contexts;", "",
         f"// Notifiers of the {context.name} context's events, in the order of their component names.",
         f"class {group} final : public Feature {{", "public:", f"    explicit {group}(Contexts& contexts);", "};\n"]
    c = [HEADER, f'#include "generated/{context.lower}_event_systems.h"\n', "#include <vector>\n",
         '#include "ecs/systems.h"', '#include "generated/contexts.h"', '#include "generated/listeners.h"',
         f'#include "generated/{context.lower}_matcher.h"', "", "namespace {", "",
         "// Listeners a notifier's buffers hold before they first grow.",
         "[[maybe_unused]] constexpr size_t kListenerRoom = 8;", ""]
    adds = []
    for event, listener in events:
        names = event_names(event, context, shared_of(event))
        system = names["system"]
        values = "".join(f", component.{f.name}" for f in event.fields)
        take = (f"const auto& component = entity.{event.lower}();\n" if event.fields else "")
        has = f"entity.{event.prefix}{event.name}()" if event.is_flag else f"entity.has{event.name}()"
        if event.event == "self":
            c.append(f"""class {system} final : public ::ecs::ReactiveSystem<{context.entity}> {{
public:
    explicit {system}(Contexts& contexts)
        : ReactiveSystem(contexts.{context.lower}(), {context.matcher}::{event.name}().Added()) {{
        _listenerBuffer.reserve(kListenerRoom);
    }}

private:
    bool Filter(const {context.entity}& entity) const override {{
        return {has} && entity.has{listener.name}();
    }}
    void Execute(::ecs::Entities<{context.entity}> entities) override {{
        for ({context.entity}& entity : entities) {{
            if (!({has} && entity.has{listener.name}())) continue;  // destroyed by an earlier call
            {take.replace(chr(10), chr(10) + '            ')}_listenerBuffer = entity.{listener.lower}().value;
            for ({names['interface']}* listener : _listenerBuffer) listener->{names['method']}(entity{values});
        }}
    }}

    std::vector<{names['interface']}*> _listenerBuffer;
}};
""")
        else:
            c.append(f"""class {system} final : public ::ecs::ReactiveSystem<{context.entity}> {{
public:
    explicit {system}(Contexts& contexts)
        : ReactiveSystem(contexts.{context.lower}(), {context.matcher}::{event.name}().Added()),
          _listeners(contexts.{context.lower}().GetGroup({context.matcher}::{listener.name}())) {{
        _entityBuffer.reserve(kListenerRoom);
        _listenerBuffer.reserve(kListenerRoom);
    }}

private:
    bool Filter(const {context.entity}& entity) const override {{ return {has}; }}
    void Execute(::ecs::Entities<{context.entity}> entities) override {{
        for ({context.entity}& entity : entities) {{
            if (!({has})) continue;  // destroyed by an earlier call
            {take.replace(chr(10), chr(10) + '            ')}_listeners.GetEntities(_entityBuffer);
            for (::ecs::Entity* holder : _entityBuffer) {{
                auto& listening = static_cast<{context.entity}&>(*holder);
                if (!listening.has{listener.name}()) continue;
                _listenerBuffer = listening.{listener.lower}().value;
                for ({names['interface']}* listener : _listenerBuffer) listener->{names['method']}(entity{values});
            }}
        }}
    }}

    ::ecs::Group& _listeners;
    std::vector<::ecs::Entity*> _entityBuffer;
    std::vector<{names['interface']}*> _listenerBuffer;
}};
""")
        adds.append(f"    Add<{system}>(contexts);")
    c += ["}  // namespace\n", f"{group}::{group}([[maybe_unused]] Contexts& contexts) {{"] + adds + ["}"]
    writer.write(f"{context.lower}_event_systems.h", "\n".join(h))
    writer.write(f"{context.lower}_event_systems.cpp", "\n".join(c) + "\n")


def cleanup_system_name(component, context):
    kind = "Remove" if component.cleanup == "remove" else "Destroy"
    # The State context's clean-ups read as the states they end: RemoveLoadingStateSystem.
    return f"{kind}{component.name}{context.name}System"


def write_cleanup_systems(writer, context):
    cleanups = sorted((c for c in context.components if c.cleanup), key=lambda c: c.cleanup_rank)
    group = f"{context.name}CleanupSystems"
    h = [HEADER, "#pragma once\n", '#include "core/systems/feature.h"', "", "class Contexts;", "",
         f"// End-of-frame clean-ups of the {context.name} context's one-frame components.",
         f"class {group} final : public Feature {{", "public:", f"    explicit {group}(Contexts& contexts);", "};\n"]
    c = [HEADER, f'#include "generated/{context.lower}_cleanup_systems.h"\n', "#include <vector>\n",
         '#include "ecs/systems.h"', '#include "generated/contexts.h"', f'#include "generated/{context.lower}_matcher.h"',
         "", "namespace {", ""]
    adds = []
    for component in cleanups:
        system = cleanup_system_name(component, context)
        if component.cleanup == "destroy":
            act = "static_cast<::ecs::Entity*>(entity)->Destroy();"
        elif component.is_flag:
            act = f"static_cast<{context.entity}*>(entity)->{component.prefix}{component.name}(false);"
        else:
            act = f"static_cast<{context.entity}*>(entity)->Remove{component.name}();"
        c.append(f"""class {system} final : public ::ecs::ICleanupSystem {{
public:
    explicit {system}(Contexts& contexts)
        : _group(contexts.{context.lower}().GetGroup({context.matcher}::{component.name}())) {{}}

    void Cleanup() override {{
        _group.GetEntities(_buffer);
        for (::ecs::Entity* entity : _buffer) {act}
    }}

private:
    ::ecs::Group& _group;
    std::vector<::ecs::Entity*> _buffer;
}};
""")
        adds.append(f"    Add<{system}>(contexts);")
    c += ["}  // namespace\n", f"{group}::{group}([[maybe_unused]] Contexts& contexts) {{"] + adds + ["}"]
    writer.write(f"{context.lower}_cleanup_systems.h", "\n".join(h))
    writer.write(f"{context.lower}_cleanup_systems.cpp", "\n".join(c) + "\n")


def write_fields(writer, contexts):
    ordered = sorted(contexts.values(), key=lambda c: c.name.lower())
    lines = [HEADER, "#pragma once\n", "#include <string_view>\n", '#include "ecs/component.h"', '#include "generated/components.h"',
             '#include "generated/listeners.h"']
    lines += [f'#include "generated/{c.lower}_components_lookup.h"' for c in ordered]
    lines += [""]
    for context in ordered:
        lines += [f"// The fields of a component of the {context.name} context by its registry index, for tools that",
                  "// print or compare a whole world: `visit(name, value)` for each field, in declaration order.",
                  "template <class TVisit>",
                  f"void Visit{context.name}Fields(int index, [[maybe_unused]] const ::ecs::IComponent& component, [[maybe_unused]] TVisit&& visit) {{",
                  "    switch (index) {"]
        for component in context.components:
            if component.is_flag:
                continue
            visits = " ".join(f'visit("{f.name}", c.{f.name});' for f in component.fields)
            lines.append(f"    case {context.lookup}::{component.name}: {{\n"
                         f"        const auto& c = static_cast<const {component.cpp}&>(component);\n"
                         f"        {visits}\n        break;\n    }}")
        lines += ["    default:", "        break;", "    }", "}", ""]
    lines += ["// The same for a component of any context, by the context's name.", "template <class TVisit>",
              "void VisitComponentFields(std::string_view context, int index, const ::ecs::IComponent& component, TVisit&& visit) {"]
    for number, context in enumerate(ordered):
        lines.append(f'    {"if" if number == 0 else "else if"} (context == "{context.name}")\n'
                     f"        Visit{context.name}Fields(index, component, visit);")
    lines += ["}", ""]
    writer.write("component_fields.h", "\n".join(lines))


def write_contexts(writer, contexts):
    ordered = sorted(contexts.values(), key=lambda c: c.name.lower())
    indexed = []
    for context in ordered:
        for component in context.components:
            if component.index == "primary":
                indexed.append((context, component))
    h = [HEADER, "#pragma once\n", "#include <memory>", "#include <vector>\n"]
    h += [f'#include "generated/{c.lower}_context.h"' for c in ordered]
    h += ['#include "generated/{0}_matcher.h"'.format(c.lower) for c in ordered]
    h += ["", "// The single shared set of all contexts.", "class Contexts final {", "public:",
          "    // Created on first use; replaced only by tests that restart the game in one process.",
          "    static Contexts& sharedInstance();", "    static void sharedInstance(std::unique_ptr<Contexts> contexts);",
          "    static bool hasSharedInstance();", ""]
    names = sorted({component.name for _, component in indexed})
    h += [f'    static constexpr const char* {name} = "{name}";' for name in names]
    h += ["", "    Contexts();", "    Contexts(const Contexts&) = delete;", "    Contexts& operator=(const Contexts&) = delete;", ""]
    h += [f"    {c.klass}& {c.lower}() {{ return *_{c.lower}; }}" for c in ordered]
    h += ["    std::vector<::ecs::ContextBase*> allContexts() const;",
          "    // Destroys every entity of every context, in the order of allContexts.",
          "    void Reset();", "    void InitializeEntityIndices();", "", "private:"]
    h += [f"    std::unique_ptr<{c.klass}> _{c.lower};" for c in ordered]
    h += ["};", ""]
    for context, component in indexed:
        f = component.fields[0]
        h.append(f"{context.entity}* GetEntityWith{component.name}({context.klass}& context, {f.arg_type} value);")
    h += ["", "// The entity index lookups, also as members of one class.", "struct ContextsExtensions {"]
    for context, component in indexed:
        f = component.fields[0]
        h.append(f"    static {context.entity}* GetEntityWith{component.name}({context.klass}& context, {f.arg_type} value) {{\n"
                 f"        return ::GetEntityWith{component.name}(context, value);\n    }}")
    h += ["};", "", "// The context markers: every component declaration names the contexts it belongs to."]
    h += [f'struct {c.name}Attribute {{\n    static constexpr const char* name = "{c.name}";\n}};' for c in ordered]
    c = [HEADER, '#include "generated/contexts.h"\n', '#include "ecs/entity_index.h"\n', "namespace {",
         "std::unique_ptr<Contexts>& Shared() {", "    static std::unique_ptr<Contexts> shared;", "    return shared;", "}",
         "}  // namespace\n",
         "Contexts& Contexts::sharedInstance() {", "    if (!Shared()) Shared() = std::make_unique<Contexts>();",
         "    return *Shared();", "}\n",
         "void Contexts::sharedInstance(std::unique_ptr<Contexts> contexts) { Shared() = std::move(contexts); }\n",
         "bool Contexts::hasSharedInstance() { return Shared() != nullptr; }\n",
         "Contexts::Contexts() {"]
    c += [f"    _{ctx.lower} = std::make_unique<{ctx.klass}>();" for ctx in ordered]
    c += ["    InitializeEntityIndices();", "}\n", "std::vector<::ecs::ContextBase*> Contexts::allContexts() const {",
          "    return {" + ", ".join(f"_{ctx.lower}.get()" for ctx in ordered) + "};", "}\n",
          "void Contexts::Reset() {", "    for (::ecs::ContextBase* context : allContexts()) context->DestroyAllEntities();", "}\n",
          "void Contexts::InitializeEntityIndices() {"]
    for context, component in indexed:
        f = component.fields[0]
        c.append(f"    _{context.lower}->AddEntityIndex(std::make_unique<::ecs::PrimaryEntityIndex<{context.entity}, {f.type}>>(\n"
                 f"        {component.name}, _{context.lower}->GetGroup({context.matcher}::{component.name}()),\n"
                 f"        {context.lookup}::{component.name},\n"
                 f"        [](const ::ecs::IComponent& c) {{ return static_cast<const {component.cpp}&>(c).{f.name}; }}));")
    c.append("}\n")
    for context, component in indexed:
        f = component.fields[0]
        c.append(f"{context.entity}* GetEntityWith{component.name}({context.klass}& context, {f.arg_type} value) {{\n"
                 f"    auto& index = static_cast<::ecs::PrimaryEntityIndex<{context.entity}, {f.type}>&>(\n"
                 f"        context.{component.name}EntityIndex());\n"
                 f"    return index.GetEntity(value);\n}}\n")
    writer.write("contexts.h", "\n".join(h))
    writer.write("contexts.cpp", "\n".join(c))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--list", action="store_true")
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()
    contexts, enums, includes, forwards = load(sorted(args.files))
    ENUMS.update(enums)
    writer = Writer(args.out)
    write_enums(writer, enums)
    write_components(writer, contexts, includes, forwards)
    write_listeners(writer, contexts)
    write_entity_interfaces(writer, contexts)
    for context in contexts.values():
        write_lookup(writer, context)
        write_entity(writer, context, contexts)
        write_matcher(writer, context)
        write_context(writer, context)
        write_event_systems(writer, context, contexts)
        write_cleanup_systems(writer, context)
    write_contexts(writer, contexts)
    write_fields(writer, contexts)
    if args.list:
        print(";".join(os.path.join(args.out, name) for name in sorted(writer.files)))
    else:
        writer.flush()


if __name__ == "__main__":
    main()
