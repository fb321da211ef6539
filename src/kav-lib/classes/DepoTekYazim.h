#pragma once

// While one lives, the key-value store's writes change memory only; its file is rewritten
// once, with all of them, when the last one ends. Each rewrite waits for the disk, so work
// that sets several keys together holds one. Never held across a wait: the file would lag
// behind memory for as long.
class DepoTekYazim
{
public:
    DepoTekYazim();
    ~DepoTekYazim();
    DepoTekYazim(const DepoTekYazim &) = delete;
    DepoTekYazim &operator=(const DepoTekYazim &) = delete;
};
