// Game flow lives here: scene sequence, loading screen, sound hub, fader.
namespace flow {}
