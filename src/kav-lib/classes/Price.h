#pragma once

// The amounts of one document line, as Ortak::fiyatHesapla computes them.
struct Price
{
    double toplam = 0;        // gross: net unit price times quantity
    double araToplam = 0;     // net after the six discounts
    double genelToplam = 0;   // net + VAT + additional tax
    double kdvToplam = 0;
    double iskontoToplam = 0; // with VAT for retail sales
    double kdvOrani = 0;
    double ekVergiToplam = 0;
};
