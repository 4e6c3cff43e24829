// Emscripten library additions for the game's page. SDL's audio code calls two of
// Emscripten's helpers from its inline JavaScript, which the linker cannot see: depending on
// them here keeps them in the build.
mergeInto(LibraryManager.library, {
  velmora_keep_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  velmora_keep_audio_helpers: function () {},
});
