#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, "Tavorel", "La fenêtre n'est pas encore construite.");
    return 0;
}
