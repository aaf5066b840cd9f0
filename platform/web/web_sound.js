// The game's sound in the browser. SDL's Web Audio mixes on the main thread from a
// ScriptProcessorNode that calls it 43 times a second (512 frames at 22050 Hz), each call a
// task of its own: with the menu's music that was most of what a resting game cost. Here the
// same SDL callback is called from the game's own loop instead, and its sound goes through
// a ring of shared memory to an AudioWorklet on the browser's audio thread:
// - while frames run, each one tops the ring up to awakeLeadMs ahead of what plays (about
//   what the script processor's own two buffers held), in the frame's own task;
// - while the game rests, its timer (every 100 ms) tops it up to restLeadMs ahead;
// - the end of a rest (a touch, a key, a frame that draws) cuts what was mixed ahead back
//   to awakeLeadMs, so that the sound of a tap starts as soon as when awake; the music
//   skips what was cut (a short crossfade hides the seam).
// A browser without AudioWorklet or shared memory keeps SDL's script processor.
mergeInto(LibraryManager.library, {
  $evcSound: {
    ctx: null,         // the AudioContext (SDL's)
    spn: null,         // the script processor SDL made: its handler is what mixes
    handler: null,     // SDL's onaudioprocess, once taken over
    node: null,        // the AudioWorkletNode playing the ring
    ready: false,      // the worklet's module is loaded
    failed: false,     // ... or could not be: SDL's node stays
    chunk: 0,          // frames SDL mixes a call (its buffer size)
    channels: 0,
    frames: 16384,     // the ring's size in frames (a power of two, 0.74 s at 22050 Hz)
    state: null,       // Int32Array: [0] frames played, [1] frames written, [2] times run dry
    data: null,        // Float32Array: the ring, interleaved
    event: null,       // what SDL's handler reads: {outputBuffer: {numberOfChannels, getChannelData}}
    planes: null,      // the Float32Arrays SDL writes a call's sound into, one a channel
    tail: null,        // the sound cut at the last wake, for the crossfade
    fade: 0,           // frames of `tail` still to cross into the new sound
    pumped: 0,         // calls of SDL's handler so far
    peak: 0,           // the loudest sample mixed since last asked
    awakeLeadMs: 30,
    restLeadMs: 190,
    fadeFrames: 256,
    processor: [
      'class EvcRing extends AudioWorkletProcessor {',
      '  constructor(options) {',
      '    super();',
      '    var o = options.processorOptions;',
      '    this.state = new Int32Array(o.state);',
      '    this.data = new Float32Array(o.data);',
      '    this.mask = o.frames - 1;',
      '    this.channels = o.channels;',
      '  }',
      '  process(inputs, outputs) {',
      '    var out = outputs[0], n = out[0].length, ch = this.channels, data = this.data;',
      '    var read = Atomics.load(this.state, 0), have = (Atomics.load(this.state, 1) - read) | 0;',
      '    if (have > n) have = n;',
      '    if (have < 0) have = 0;',
      '    for (var c = 0; c < out.length; ++c) {',
      '      var o = out[c], from = c < ch ? c : ch - 1;',
      '      for (var i = 0; i < have; ++i) o[i] = data[((read + i) & this.mask) * ch + from];',
      '      for (var j = have; j < n; ++j) o[j] = 0;',
      '    }',
      // Ran dry while playing (an empty ring, as while hidden, is no shortage).
      '    if (have > 0 && have < n) Atomics.add(this.state, 2, 1);',
      '    Atomics.store(this.state, 0, (read + have) | 0);',
      '    return true;',
      '  }',
      '}',
      "registerProcessor('evc-ring', EvcRing);",
    ].join('\n'),

    // Frames written ahead of what plays.
    lead: function() {
      var S = evcSound;
      return (Atomics.load(S.state, 1) - Atomics.load(S.state, 0)) | 0;
    },

    // Once SDL has made its node and set its handler and the worklet is loaded: SDL's node
    // is let go and the worklet's plays from then on.
    takeOver: function() {
      var S = evcSound;
      if (S.node) return true;
      if (!S.ready || !S.spn || typeof S.spn.onaudioprocess !== 'function') return false;
      var ch = S.channels, planes = [];
      for (var c = 0; c < ch; ++c) planes.push(new Float32Array(S.chunk));
      var state = new SharedArrayBuffer(4 * 4);
      var data = new SharedArrayBuffer(S.frames * ch * 4);
      var node;
      try {
        node = new AudioWorkletNode(S.ctx, 'evc-ring', {
          numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [ch],
          processorOptions: {state: state, data: data, frames: S.frames, channels: ch},
        });
      } catch (e) {
        S.failed = true;
        console.warn('[evcilik] web: the sound stays on the script processor (' + e + ')');
        return false;
      }
      S.state = new Int32Array(state);
      S.data = new Float32Array(data);
      S.planes = planes;
      S.tail = new Float32Array(S.fadeFrames * ch);
      S.event = {'outputBuffer': {'numberOfChannels': ch, 'getChannelData': function(c) { return planes[c]; }}};
      S.handler = S.spn.onaudioprocess;
      S.spn.onaudioprocess = null;
      S.spn.disconnect();
      node.connect(S.ctx.destination);
      S.node = node;
      return true;
    },

    // Mixes SDL's sound into the ring until it is `ms` ahead of what plays.
    pump: function(ms) {
      var S = evcSound;
      if (!S.node && !S.takeOver()) return;
      // A context not running plays nothing, and SDL's node was not called either.
      if (S.ctx.state !== 'running') return;
      var want = Math.ceil(ms * S.ctx.sampleRate / 1000);
      var lead = S.lead();
      if (lead < 0) lead = 0;
      var ch = S.channels, n = S.chunk, mask = S.frames - 1, data = S.data, planes = S.planes;
      var write = Atomics.load(S.state, 1);
      while (lead < want && lead + n <= S.frames - n) {
        S.handler(S.event);
        ++S.pumped;
        for (var c = 0; c < ch; ++c) {
          var p = planes[c];
          for (var i = 0; i < n; ++i) {
            var v = p[i];
            if (S.fade > 0 && i < S.fade) {
              // The new sound comes in over the cut one, linearly.
              var t = (S.fadeFrames - S.fade + i) / S.fadeFrames;
              v = v * t + S.tail[(S.fadeFrames - S.fade + i) * ch + c] * (1 - t);
            }
            if (v > S.peak) S.peak = v;
            else if (-v > S.peak) S.peak = -v;
            data[((write + i) & mask) * ch + c] = v;
          }
        }
        S.fade = Math.max(0, S.fade - n);
        write = (write + n) | 0;
        lead += n;
        Atomics.store(S.state, 1, write);
      }
    },

    // Cuts what was mixed ahead back to the awake lead (kept for the crossfade).
    cut: function() {
      var S = evcSound;
      if (!S.node) return;
      var keep = Math.ceil(S.awakeLeadMs * S.ctx.sampleRate / 1000);
      var read = Atomics.load(S.state, 0), write = Atomics.load(S.state, 1);
      if (((write - read) | 0) <= keep + S.chunk) return;
      var at = (read + keep) | 0, ch = S.channels, mask = S.frames - 1;
      var fade = Math.min(S.fadeFrames, (write - at) | 0);
      for (var i = 0; i < S.fadeFrames; ++i)
        for (var c = 0; c < ch; ++c)
          S.tail[i * ch + c] = i < fade ? S.data[((at + i) & mask) * ch + c] : 0;
      Atomics.store(S.state, 1, at);
      S.fade = S.fadeFrames;
    },

    // For window.evcilik.sound(): how the sound goes now; `peak` is the loudest sample
    // mixed since the last call.
    report: function() {
      var S = evcSound;
      var rate = S.ctx ? S.ctx.sampleRate : 0;
      var peak = S.peak;
      S.peak = 0;
      return {
        'path': S.node ? 'worklet' : (S.spn ? 'script processor' : 'none'),
        'context': S.ctx ? S.ctx.state : 'none',
        'rate': rate,
        'leadMs': S.node && rate ? Math.round(S.lead() * 10000 / rate) / 10 : 0,
        'awakeLeadMs': S.awakeLeadMs,
        'restLeadMs': S.restLeadMs,
        'calls': S.pumped,
        'short': S.state ? Atomics.load(S.state, 2) : 0,
        'peak': peak,
      };
    },
  },

  // Makes the sound's AudioContext at the game's own rate before SDL opens the sound (SDL
  // uses the one it finds), so that nothing is resampled on the main thread (the browser's
  // audio thread brings it to the device; where the rate is refused, SDL makes its own),
  // and has SDL's script processor taken over by the ring once the worklet is loaded.
  evc_sound_start__deps: ['$evcSound'],
  evc_sound_start: function(rate) {
    var api = window['evcilik'] || (window['evcilik'] = {});
    api['sound'] = function() { return evcSound.report(); };
    if (typeof AudioContext !== 'function') return;
    var sdl = Module['SDL2'] || (Module['SDL2'] = {});
    if (sdl.audioContext) return;
    var ctx;
    try {
      ctx = new AudioContext({sampleRate: rate});
    } catch (e) {
      console.warn('[evcilik] web: no sound context at ' + rate + ' Hz (' + e + '); SDL makes its own');
      return;
    }
    sdl.audioContext = ctx;
    var S = evcSound;
    S.ctx = ctx;
    if (!ctx.audioWorklet || typeof AudioWorkletNode !== 'function' || typeof SharedArrayBuffer !== 'function') return;
    var make = ctx.createScriptProcessor;
    ctx.createScriptProcessor = function(size, inputs, outputs) {
      var node = make.call(ctx, size, inputs, outputs);
      if (!inputs && !S.spn) {
        S.spn = node;
        S.chunk = size;
        S.channels = outputs;
      }
      return node;
    };
    var url = URL.createObjectURL(new Blob([S.processor], {type: 'text/javascript'}));
    ctx.audioWorklet.addModule(url).then(function() {
      S.ready = true;
      URL.revokeObjectURL(url);
    }, function(e) {
      S.failed = true;
      URL.revokeObjectURL(url);
      console.warn('[evcilik] web: the sound stays on the script processor (' + e + ')');
    });
  },

  // After a frame (awake) or the rest's timer (resting): the ring topped up.
  evc_sound_pump__deps: ['$evcSound'],
  evc_sound_pump: function(resting) {
    evcSound.pump(resting ? evcSound.restLeadMs : evcSound.awakeLeadMs);
  },

  // The rest ends: what was mixed ahead for it is cut back, and the ring topped up.
  evc_sound_wake__deps: ['$evcSound'],
  evc_sound_wake: function() {
    evcSound.cut();
    evcSound.pump(evcSound.awakeLeadMs);
  },

});
