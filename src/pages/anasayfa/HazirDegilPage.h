#pragma once

#include <QWidget>

// The page of a route whose screen is not built yet: its title and one sentence.
class HazirDegilPage : public QWidget
{
    Q_OBJECT
public:
    static inline const QString metin = QStringLiteral("Bu sayfa henüz hazır değil.");
    explicit HazirDegilPage(const QString &pageComponent, QWidget *parent = nullptr);
};
