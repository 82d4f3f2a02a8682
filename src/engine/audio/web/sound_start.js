// A browser lets a page's sound play only once the player has done something: the first touch,
// click or key starts every sound context the game has opened.
(function () {
    var start = function () {
        if (typeof AL === 'undefined' || !AL.contexts) return;
        for (var id in AL.contexts) {
            var audio = AL.contexts[id] && AL.contexts[id].audioCtx;
            if (audio && audio.state !== 'running') audio.resume();
        }
    };
    ['touchend', 'pointerup', 'keydown'].forEach(function (kind) {
        document.addEventListener(kind, start, {capture: true, passive: true});
    });
})();
