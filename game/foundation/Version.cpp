namespace Varnholt {
// The game's build version, shown in logs.
const char* GameVersion() {
    return "0.1.0";
}
}  // namespace Varnholt
