#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// What the running downloads have done so far, per module, for the screens that show it:
// rows read from the answer, rows written to the tables and how much of the answer was
// read. A worker's reports reach it on the thread it lives on, in their order.
class IndirmeIlerlemesi : public QObject
{
    Q_OBJECT
public:
    struct Durum
    {
        QString ad; // the module's shown name
        qint64 alinan = 0;
        qint64 yazilan = 0;
        int yuzde = -1; // of the answer read; -1 while it is still being received
        bool suruyor = false;
        bool basarisiz = false; // the last run ended without its rows
        quint64 kosu = 0;
    };

    static IndirmeIlerlemesi &ortak();

    // Answers the run's number: a report of an earlier run of the module changes nothing.
    quint64 basla(const QString &modul, const QString &ad);
    // From any thread.
    void ilerle(const QString &modul, quint64 kosu, qint64 alinan, qint64 yazilan, int yuzde);
    // A failed run stays listed among the failed ones until the module starts again.
    void bitir(const QString &modul, bool basarili = true);

    Durum durum(const QString &modul) const { return m_durumlar.value(modul); }
    // The running modules in the order they started.
    QStringList surenler() const;
    bool suruyor() const { return !surenler().isEmpty(); }
    // The modules whose last run failed, in the order they ended.
    QStringList basarisizlar() const { return m_basarisiz; }

    // "12.000 satır alındı, 11.000 satır yazıldı" in the shown language.
    static QString satirMetni(const Durum &d);

Q_SIGNALS:
    void degisti(const QString &modul);

private:
    void ilerleBurada(const QString &modul, quint64 kosu, qint64 alinan, qint64 yazilan, int yuzde);

    QHash<QString, Durum> m_durumlar;
    quint64 m_sonKosu = 0;
    QStringList m_sira;
    QStringList m_basarisiz;
};

// One run of a module's download shown from construction to destruction, and failed
// unless basardi() was called first. Shows nothing for an empty module code.
class IndirmeKosusu
{
public:
    IndirmeKosusu(const QString &kod, const QString &ad);
    ~IndirmeKosusu();
    IndirmeKosusu(const IndirmeKosusu &) = delete;
    IndirmeKosusu &operator=(const IndirmeKosusu &) = delete;

    void basardi() { m_basarili = true; }
    // The run's reports, from any thread; none for an empty module code.
    std::function<void(qint64 alinan, qint64 yazilan, int yuzde)> ilerleme() const;

private:
    QString m_kod;
    quint64 m_kosu = 0;
    bool m_basarili = false;
};
