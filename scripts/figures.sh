# The commit that a figures file was made from, as its table names it:
# HEAD, and whether the tree had changes beside that file itself.
#
#   hoza_figures_commit FIGURES_FILE
hoza_figures_commit() {
    local commit
    commit=$(git -C "$HOZA_ROOT" rev-parse --short HEAD 2>/dev/null || echo unknown)
    if [ -n "$(git -C "$HOZA_ROOT" status --porcelain -- . ":!${1#"$HOZA_ROOT"/}" 2>/dev/null)" ]; then
        commit="$commit, with uncommitted changes"
    fi
    echo "$commit"
}
