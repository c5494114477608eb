// One table per behaviour class names its fields, static fields and public
// operations. The same table serves content loading, the automation protocol
// and error messages.
//
//     void DressingScript::bind(Binder<DressingScript>& b) {
//         b.field("maxItemNumber", &DressingScript::maxItemNumber);
//         b.field("hats", &DressingScript::hats);
//         b.staticField("hatNum", &DressingScript::hatNum);
//         b.operation("GoToNextScene", &DressingScript::GoToNextScene);
//     }
//
// The pieces: FieldCodecs.h (reading and writing each kind of value),
// Binder.h (the table and its Binder) and BehaviourRegistry.h (every class by
// name). This header brings in all three.
#pragma once

#include "engine/content/BehaviourRegistry.h"
#include "engine/content/Binder.h"
#include "engine/content/FieldCodecs.h"
