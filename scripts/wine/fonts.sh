# Which of Wine's fonts need a link to a font with kanji, so that the
# launcher's Japanese does not show as boxes.

# Links of the fonts that Wine draws frames, message boxes and its default
# control font in, to a font with kanji (fonts-ipafont-gothic).
HOZA_FONT_LINK_KEY='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
HOZA_FONT_LINK='ipag.ttf,IPAGothic'

# The fonts of the prefix that need a link to draw kanji, one a line.
# Wine draws captions and message boxes in the font that "MS Shell Dlg"
# stands for: Tahoma, outside Chinese and Korean, where Wine finds its own
# (in the scripts' prefixes on Wine 8, in every prefix on Wine 10), and
# Wine 10 draws controls without a font of their own in its bitmap System
# font, which it links to Tahoma's links. Neither has kanji, and the links
# that Wine writes name only fonts that are not installed: Japanese shows
# as boxes. Captions are drawn in the bold face, which Wine 8 links apart.
# Wine writes the links anew whenever the prefix starts under another code
# page. Wine 8 in Japanese draws all of it in the Japanese font; a link
# there would have it draw the controls in Tahoma instead, unlike players'
# own prefixes.
hoza_faces_to_link() {
    local major
    major=$("$HOZA_WINE64" --version | sed -n 's/^wine-\([0-9]*\).*/\1/p')
    case "$HOZA_LOCALE" in
        ja_JP*) [ "${major:-99}" -le 8 ] && return ;;
    esac
    printf 'Tahoma\nTahoma Bold\n'
}
