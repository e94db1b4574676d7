#pragma once
// Every attachment class a brain may hold — the model's, the actions', the expressions' and the
// kit's own — registered in the process-wide class registry. The program and the tools call it
// once at start-up, before any brain loads; calling it again is harmless.

namespace kestrel::ai {

class ClassRegistry;

void RegisterAIClasses(ClassRegistry& registry);

} // namespace kestrel::ai
