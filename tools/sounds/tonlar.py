#!/usr/bin/env python3
"""Writes the short signal tones of assets/sounds/ (8-bit mono WAV, made here, no samples)."""
import math, os, struct, sys, wave

ORNEK = 11025
# name: the tones in order, each (frequency in Hz, length in seconds)
TONLAR = {
    "barkod-basarili": [(1760, 0.08)],
    "barkod-hata": [(440, 0.12), (330, 0.18)],
    "dolu_giris": [(880, 0.08), (1320, 0.10)],
    "bos_giris": [(660, 0.08), (990, 0.10)],
    "dolu_cikis": [(1320, 0.08), (880, 0.10)],
    "bos_cikis": [(990, 0.08), (660, 0.10)],
    "tup_listede_mevcut": [(740, 0.08), (740, 0.08)],
    "farkli_depo_islemi": [(523, 0.10), (392, 0.10), (523, 0.10)],
    "tup_dolu": [(392, 0.20)],
    "test_tarihi_bitmis": [(587, 0.08), (494, 0.08), (392, 0.14)],
    "test_sonucu_negatif_tup": [(262, 0.30)],
    "emanet_tup": [(440, 0.10), (554, 0.10), (440, 0.10)],
    "bos_tupun_cikisina_izin_verilmiyor": [(330, 0.12), (262, 0.20)],
    "tup_musteride": [(494, 0.10), (392, 0.10), (494, 0.10)],
}


def ornekler(tonlar):
    for frekans, sure in tonlar:
        n = int(ORNEK * sure)
        for i in range(n):
            # Short fades keep the tone from clicking.
            zarf = min(1.0, i / 200, (n - i) / 200)
            yield int(128 + 90 * zarf * math.sin(2 * math.pi * frekans * i / ORNEK))
        for _ in range(int(ORNEK * 0.03)):
            yield 128


def yaz(klasor):
    for ad, tonlar in TONLAR.items():
        with wave.open(os.path.join(klasor, ad + ".wav"), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(1)
            w.setframerate(ORNEK)
            w.writeframes(bytes(ornekler(tonlar)))


if __name__ == "__main__":
    yaz(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds"))
