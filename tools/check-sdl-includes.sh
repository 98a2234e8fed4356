#!/bin/sh
# Fails when an SDL header is included anywhere but platform/sdl/.
cd "$(dirname "$0")/.." || exit 1
hits=$(grep -rn -E '#[[:space:]]*include[[:space:]]*[<"]SDL' --include='*.cpp' --include='*.h' . | grep -v '^\./platform/sdl/' | grep -v '^\./build/')
if [ -n "$hits" ]; then
    echo "SDL is included outside platform/sdl/:"
    echo "$hits"
    exit 1
fi
echo "SDL headers only in platform/sdl/: ok"
