// Keeps the engine library non-empty while its first widgets are written.
namespace engine {
int version() { return 1; }
}  // namespace engine
