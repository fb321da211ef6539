#pragma once

#include <QString>
#include <stdexcept>

// Failures that pass to the caller: a database statement that failed, a record that
// could not be read. Service calls never throw; they answer with IslemSonucu code 99.
class KavHata : public std::runtime_error
{
public:
    explicit KavHata(const QString &mesaj) : std::runtime_error(mesaj.toStdString()), m_mesaj(mesaj) {}
    const QString &mesaj() const noexcept { return m_mesaj; }

private:
    QString m_mesaj;
};

class VeritabaniHatasi : public KavHata
{
public:
    using KavHata::KavHata;
};

class KayitOkumaHatasi : public KavHata
{
public:
    using KavHata::KavHata;
};
